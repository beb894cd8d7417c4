import type { CosmeticItem } from '../cosmetics/types';
import { getTheme } from '../themes';

const STRIPES = [
  ['bgPrimary', '#0a0a0f'],
  ['bgSecondary', '#13131a'],
  ['bgTertiary', '#1c1c27'],
  ['accent', '#6c5ce7'],
] as const;

/** The theme's four main colours as stripes, with its corner silhouette when it has one. */
export function ThemePreview({ item }: { item: CosmeticItem }) {
  const config = item.styleConfig ?? {};
  const corner = getTheme(item.id)?.cornerSilhouette;
  return (
    <div className="item-preview__inset item-preview__theme">
      {STRIPES.map(([key, fallback]) => (
        <span key={key} data-stripe={key} style={{ background: config[key] || fallback }} />
      ))}
      {corner && <img className="item-preview__theme-corner" src={corner} alt="" />}
    </div>
  );
}
