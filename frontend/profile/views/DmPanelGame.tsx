import { useState } from 'react';
import { findGame } from '../../games/catalog';
import { useT } from '../../shell/i18n/useT';

/** The side panel's game card: the logo across the panel, else a strip with a puzzle piece. */
export function DmPanelGame({ game, details }: { game: string; details?: string | null }) {
  const t = useT();
  const [failed, setFailed] = useState(false);
  const logo = findGame(game)?.logoUrl;
  return (
    <section className="profile-card__section">
      <h4>{t('profile.playing')}</h4>
      <div className="dm-panel-game">
        {logo && !failed ? (
          <img className="dm-panel-game__logo" src={logo} alt="" onError={() => setFailed(true)} />
        ) : (
          <div className="dm-panel-game__strip" aria-hidden="true">
            🧩
          </div>
        )}
        <div className="dm-panel-game__text">
          <div className="profile-game__name">{game}</div>
          {details && <div className="profile-game__details">{details}</div>}
        </div>
      </div>
    </section>
  );
}
