import type { CosmeticItem } from '../cosmetics/types';
import { ProfileBanner } from '../ProfileBanner';
import { usePreviewKeyframes } from './previewKeyframes';

const DEFAULT_BANNER = 'linear-gradient(135deg, #667eea, #764ba2)';

/** The banner's background, moving when it is a gradient, under its seeded overlay. */
export function BannerPreview({ item }: { item: CosmeticItem }) {
  usePreviewKeyframes();
  const config = item.styleConfig ?? {};
  const background = config.background || DEFAULT_BANNER;
  const gradient = background.includes('gradient');
  const animation =
    config.cssAnimation || (gradient ? 'shop-parallax 6s ease infinite alternate' : undefined);
  const accent = config.borderAccent;
  return (
    <div
      className="item-preview__banner"
      style={{ background, backgroundSize: gradient ? '200% 200%' : undefined, animation }}
    >
      {accent && (
        <div
          className="item-preview__banner-accent"
          style={{ boxShadow: `inset 0 0 15px ${accent}25`, borderBottom: `1px solid ${accent}40` }}
        />
      )}
      <ProfileBanner bannerId={item.id} />
    </div>
  );
}
