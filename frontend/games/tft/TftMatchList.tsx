import clsx from 'clsx';
import { relativeTime, traitName, wholeMinutes } from '../riotFormat';
import type { TftMatch } from '../riotTypes';

const placementClass = (placement: number) =>
  placement === 1 ? 'tft-place--first' : placement <= 4 ? 'tft-place--top' : 'tft-place--low';

/** TFT match rows: placement, level, traits, length and age. */
export function TftMatchList({ matches }: { matches: readonly TftMatch[] }) {
  if (matches.length === 0) return <p className="stats-none">Maç bulunamadı</p>;
  return (
    <ul className="match-list">
      {matches.map((m) => (
        <li key={m.matchId} className="match-row">
          <span className="match-row__main">
            <span className={clsx('tft-place', placementClass(m.placement))}>#{m.placement}</span>
            <span className="match-row__mode">Seviye {m.level ?? '?'}</span>
            <span className="match-row__traits">{m.traits.map(traitName).join(', ')}</span>
            <span className="match-row__time">
              {wholeMinutes(m.duration)}dk • {relativeTime(m.timestamp)}
            </span>
          </span>
        </li>
      ))}
    </ul>
  );
}
