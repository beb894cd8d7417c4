import { useT } from '../../../shell/i18n/useT';
import type { HomeData } from '../useHomeData';

export function SteamCard({ steam }: Pick<HomeData, 'steam'>) {
  const t = useT();
  if (!steam.linked) {
    return <span className="home-card__button">Steam Bağla</span>;
  }
  if (!steam.games) {
    return <div className="home-card__muted">Oyun verisi yükleniyor...</div>;
  }
  if (steam.failed) return <div className="home-card__muted">{t('home.steamLoadFailed')}</div>;
  if (steam.games.length === 0) {
    return <div className="home-card__muted">{t('home.steamNoGames')}</div>;
  }
  return (
    <ul className="home-games">
      {steam.games.slice(0, 5).map((game) => (
        <li key={game.appId}>
          {game.iconUrl ? (
            <img src={game.iconUrl} alt="" className="home-games__icon" />
          ) : (
            <span className="home-games__icon home-games__icon--empty" />
          )}
          <span className="home-games__name">{game.name}</span>
          <span className="home-card__muted">{Math.round((game.playtimeMinutes ?? 0) / 60)}h</span>
        </li>
      ))}
    </ul>
  );
}
