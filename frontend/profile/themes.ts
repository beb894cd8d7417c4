export interface ThemeRecord {
  id: string;
  name: string;
  backgroundPattern?: string;
  cornerSilhouette?: string;
  silhouetteSvg?: string;
  indicatorGradient?: string;
  indicatorGlow?: string;
}

export const THEMES: ThemeRecord[] = [];

export function getTheme(id: string | null | undefined): ThemeRecord | null {
  if (!id) return null;
  return THEMES.find((t) => t.id === id) ?? null;
}
