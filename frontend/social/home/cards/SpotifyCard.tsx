import type { HomeData } from '../useHomeData';

export function SpotifyCard({ spotify }: Pick<HomeData, 'spotify'>) {
  if (!spotify.linked) {
    return <span className="home-card__button">Spotify Bağla</span>;
  }
  const activity = spotify.activity;
  if (!activity?.isPlaying)
    return <div className="home-card__muted">Şu an bir şey dinlenmiyor</div>;
  return (
    <div className="home-music">
      {activity.imageUrl && <img src={activity.imageUrl} alt="" className="home-music__cover" />}
      <div>
        <div className="home-card__line">{activity.gameName}</div>
        <div className="home-card__muted">{activity.details}</div>
      </div>
    </div>
  );
}
