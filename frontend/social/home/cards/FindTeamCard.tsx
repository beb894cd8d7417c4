import type { ThemeRecord } from '../../../profile/themes';
import { useT } from '../../../shell/i18n/useT';

const GAME_CHIPS = ['LoL', 'Valorant', 'TFT', 'CS2'];

export function FindTeamCard({ theme }: { theme: ThemeRecord | null }) {
  const t = useT();
  return (
    <div>
      <div className="home-card__big">{t('home.findTeam', 'Takım Bul')}</div>
      <div className="home-chips">
        {GAME_CHIPS.map((chip) => (
          <span key={chip} className="home-chip">
            {chip}
          </span>
        ))}
      </div>
      <span className="home-card__button">{t('home.searchMatch', 'Eşleşme Ara')}</span>
      {theme?.cornerSilhouette && (
        <img className="home-card__corner" src={theme.cornerSilhouette} alt="" />
      )}
    </div>
  );
}
