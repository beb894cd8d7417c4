import type {
  AccentColor,
  ColorPalette,
  FontSize,
  Preferences,
  Theme,
  ThemeColors,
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

/** Applies the stored appearance to the root element before the first render. */
export function applyStoredAppearance(preferences: Preferences): void {
  applyTheme(preferences.theme);
  applyAccentColor(preferences.accentColor);
  applyFontSize(preferences.fontSize);
  applyColorPalette(preferences.colorPalette);
  if (preferences.activeThemeConfig) {
    applyThemeConfig(preferences.activeThemeConfig, preferences.activeThemeId);
  }
}
