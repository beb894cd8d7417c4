import type { HomeData } from '../useHomeData';

/** A duration in seconds as minutes, ":" and two-digit seconds. */
export const matchDuration = (seconds: number): string => {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
};

export function MatchesCard({
  riot,
  matches,
  onConnect,
}: Pick<HomeData, 'riot' | 'matches'> & { onConnect: () => void }) {
  if (!riot.linked) {
    return (
      <div>
        <div className="home-card__muted">Riot hesabını bağla</div>
        <button
          type="button"
          className="home-card__button"
          onClick={(event) => {
            event.stopPropagation();
            onConnect();
          }}
        >
          Hesabı Bağla
        </button>
      </div>
    );
  }
  if (matches.length === 0) return <div className="home-card__muted">Henüz maç verisi yok</div>;
  return (
    <ul className="home-matches">
      {matches.slice(0, 5).map((m) => (
        <li key={m.matchId}>
          <span className={m.win ? 'home-win' : 'home-loss'}>{m.win ? 'W' : 'L'}</span>
          <span>{m.champion}</span>
          <span>
            {m.kills}/{m.deaths}/{m.assists}
          </span>
          <span className="home-card__muted">{matchDuration(m.duration)}</span>
        </li>
      ))}
    </ul>
  );
}
