import { useActiveTheme } from '../../profile/useActiveTheme';

/** The equipped cosmetic theme's pattern and corner silhouette, beneath the content. */
export function ThemeBackdrop({ pathname }: { pathname: string }) {
  const theme = useActiveTheme();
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
