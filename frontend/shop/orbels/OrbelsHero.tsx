import { useActiveTheme } from '../../profile/useActiveTheme';
import { useT } from '../../shell/i18n/useT';

/** The page's header, over the active theme's silhouettes at 5% opacity. */
export function OrbelsHero() {
  const t = useT();
  const theme = useActiveTheme();
  const silhouette = theme?.silhouetteSvg;
  return (
    <header className="orbels-hero">
      {theme?.cornerSilhouette && (
        <img className="orbels-hero__corner" src={theme.cornerSilhouette} alt="" aria-hidden />
      )}
      {silhouette && (
        <img className="orbels-hero__silhouette" src={silhouette} alt="" aria-hidden />
      )}
      <span className="orbels-hero__badge">Orbels</span>
      <h1 className="orbels-hero__title">{t('orbels.subtitle')}</h1>
      <p className="orbels-hero__tagline">{t('orbels.heroTagline')}</p>
    </header>
  );
}
