import { getTheme } from '../../profile/themes';
import { useSettingsStore } from '../preferences/useSettingsStore';

/** The equipped cosmetic theme's pattern and corner silhouette, beneath the content. */
export function ThemeBackdrop({ pathname }: { pathname: string }) {
  const theme = getTheme(useSettingsStore((s) => s.activeThemeId));
  if (!theme) return null;
  const home = pathname === '/';
  return (
    <div className="theme-backdrop" aria-hidden="true">
      {home && theme.backgroundPattern && (
        <div
          className="theme-backdrop__pattern"
          style={{ backgroundImage: theme.backgroundPattern }}
        />
      )}
      {home && theme.cornerSilhouette && (
        <img
          className="theme-backdrop__corner theme-backdrop__corner--home"
          src={theme.cornerSilhouette}
          alt=""
        />
      )}
      {theme.cornerSilhouette && (
        <img
          className="theme-backdrop__corner theme-backdrop__corner--large"
          src={theme.cornerSilhouette}
          alt=""
        />
      )}
    </div>
  );
}
