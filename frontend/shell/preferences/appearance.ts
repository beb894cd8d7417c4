import {
  ACCENT_COLORS,
  COLOR_PALETTES,
  FONT_SIZES,
  THEMES,
  type AccentColor,
  type ColorPalette,
  type FontSize,
  type StoredPreferences,
  type Theme,
  type ThemeColors,
} from './preferences';

function root(): HTMLElement {
  return document.documentElement;
}

export function applyTheme(theme: Theme): void {
  root().setAttribute('data-theme', theme);
}

export function applyAccentColor(accent: AccentColor): void {
  root().setAttribute('data-accent', accent);
}

export function applyColorPalette(palette: ColorPalette): void {
  if (palette === 'default') root().removeAttribute('data-palette');
  else root().setAttribute('data-palette', palette);
}

export function applyFontSize(size: FontSize): void {
  root().setAttribute('data-font-size', size);
}

const THEME_PROPERTIES: ReadonlyArray<readonly [keyof ThemeColors, string]> = [
  ['bgPrimary', '--bg-primary'],
  ['bgSecondary', '--bg-surface'],
  ['bgTertiary', '--bg-surface-2'],
  ['accent', '--accent-primary'],
  ['accentHover', '--accent-primary-hover'],
  ['textPrimary', '--text-primary'],
  ['textSecondary', '--text-secondary'],
  ['border', '--border'],
];

/**
 * Puts a cosmetic theme's colours inline on the root element, where they win over the theme,
 * accent and palette rules; without colours the inline values are removed.
 */
export function applyThemeConfig(
  colors: ThemeColors | null | undefined,
  _themeId?: string | null,
): void {
  const style = root().style;
  for (const [field, property] of THEME_PROPERTIES) {
    const value = colors?.[field];
    if (typeof value === 'string' && value !== '') style.setProperty(property, value);
    else style.removeProperty(property);
  }
}

function pick<T extends string>(values: readonly T[], value: unknown, fallback: T): T {
  return typeof value === 'string' && (values as readonly string[]).includes(value)
    ? (value as T)
    : fallback;
}

/** Applies the stored appearance to the root element before the first render. */
export function applyStoredAppearance(stored: StoredPreferences): void {
  applyTheme(pick(THEMES, stored.theme, 'dark'));
  applyAccentColor(pick(ACCENT_COLORS, stored.accentColor, 'purple'));
  applyFontSize(pick(FONT_SIZES, stored.fontSize, 'normal'));
  applyColorPalette(pick(COLOR_PALETTES, stored.colorPalette, 'default'));
  const colors = stored.activeThemeConfig;
  if (colors && typeof colors === 'object' && !Array.isArray(colors)) {
    applyThemeConfig(colors, stored.activeThemeId ?? null);
  }
}
