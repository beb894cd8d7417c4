import crescentUrl from './assets/theme-crescent.svg';
import tulipUrl from './assets/theme-tulip.svg';

/** A built-in theme, looked up by the id of the viewer's active THEME item. */
export interface ThemeRecord {
  id: string;
  name: string;
  accent: string;
  secondary: string;
  bgAccent: string;
  avatarRingColor: string;
  chatBubbleBg: string;
  chatBubbleBorder: string;
  bannerBackground: string;
  /** Drawn at the right edge of profile banners, on home cards and on the subscription page. */
  silhouetteSvg?: string;
  /** Drawn faintly in a corner of the larger screens. */
  cornerSilhouette?: string;
  /** A CSS image tiled behind the main layout on the home route. */
  backgroundPattern?: string;
  /** The 2-pixel bar along the top of the profile popover. */
  profileBorderGradient?: string;
  /** Background and shadow of the server rail's active-server indicator. */
  indicatorGradient?: string;
  indicatorGlow?: string;
  /** The first is drawn faintly in the profile modal's left column and the settings modal. */
  extraImages?: string[];
}

// A small crescent and star in a 100 × 100 tile, white at 35 %, repeated behind the home page.
const PATTERN_SVG =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">' +
  '<g fill="#fff" fill-opacity="0.35">' +
  '<path d="M58 38A16 16 0 1 0 58 62A12.8 12.8 0 1 1 58 38Z"/>' +
  '<path d="M60 50L65 48.2L65.2 43L68.4 47.2L73.4 45.7L70.4 50L73.4 54.3L68.4 52.8L65.2 57L65 51.8Z"/>' +
  '</g></svg>';

const svgDataUrl = (svg: string) => `url("data:image/svg+xml,${encodeURIComponent(svg)}")`;

export const THEMES: readonly ThemeRecord[] = [
  {
    id: 'seed-theme-crimson-crescent',
    name: 'Crimson Crescent',
    accent: '#E30A17',
    secondary: '#FFFFFF',
    bgAccent: 'rgba(227,10,23,0.12)',
    avatarRingColor: '#E30A17',
    chatBubbleBg: 'rgba(227,10,23,0.18)',
    chatBubbleBorder: '1px solid rgba(227,10,23,0.45)',
    bannerBackground: 'linear-gradient(135deg, #E30A17 0%, #9b0710 55%, #2a0306 100%)',
    silhouetteSvg: crescentUrl,
    cornerSilhouette: tulipUrl,
    backgroundPattern: svgDataUrl(PATTERN_SVG),
    profileBorderGradient: 'linear-gradient(90deg, #E30A17, #FFFFFF, #E30A17)',
    indicatorGradient: 'linear-gradient(180deg, #FFFFFF, #E30A17)',
    indicatorGlow: '0 0 10px rgba(227,10,23,0.6)',
    extraImages: [crescentUrl],
  },
];

/** The built-in record of a theme id; null for an empty id or one the table lacks. */
export function getTheme(id: string | null | undefined): ThemeRecord | null {
  if (!id) return null;
  return THEMES.find((t) => t.id === id) ?? null;
}
