import clsx from 'clsx';
import { relativeTime } from '../riotFormat';
import type { ValMatch } from '../riotTypes';

/** Valorant match rows: result, score, map, K/D/A with the combat score, and the age. */
export function ValorantMatchList({ matches }: { matches: readonly ValMatch[] }) {
  if (matches.length === 0) return <p className="stats-none">Maç bulunamadı</p>;
  return (
    <ul className="match-list">
      {matches.map((m) => (
        <li
          key={m.matchId}
          className={clsx('match-row', m.win ? 'match-row--win' : 'match-row--loss')}
        >
          <span className="match-row__main">
            <span className="match-row__result">{m.win ? 'W' : 'L'}</span>
            <span>{m.score}</span>
            <span className="match-row__mode">{m.map}</span>
            <span>
              {m.kills}/{m.deaths}/{m.assists} — ACS {m.acs ?? 0}
            </span>
            <span className="match-row__time">{relativeTime(m.timestamp)}</span>
          </span>
        </li>
      ))}
    </ul>
  );
}
