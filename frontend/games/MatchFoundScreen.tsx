import clsx from 'clsx';
import { useState, type CSSProperties } from 'react';
import { Avatar } from '../shell/ui/Avatar';
import { Button } from '../shell/ui/Button';
import { modeNameOf, type LfgGame } from './lfgGames';
import type { Match } from './matchmakingTypes';

interface Props {
  game: LfgGame;
  match: Match;
  /** True once the user confirmed. */
  confirmed: boolean;
  onReady: () => Promise<void>;
  onLeave: () => Promise<void>;
}

/** The found match: its players with their ready flags, ready and leave. */
export function MatchFoundScreen({ game, match, confirmed, onReady, onLeave }: Props) {
  const [busy, setBusy] = useState<'ready' | 'leave' | null>(null);
  const run = async (which: 'ready' | 'leave') => {
    setBusy(which);
    try {
      await (which === 'ready' ? onReady() : onLeave());
    } finally {
      setBusy(null);
    }
  };
  const details = [match.gameMode ? modeNameOf(game, match.gameMode) : null, match.region]
    .filter(Boolean)
    .join(' • ');

  return (
    <section className="match-found" style={{ '--game-color': game.color } as CSSProperties}>
      <span className="match-found__emoji" aria-hidden="true">
        {game.emoji}
      </span>
      <h2 className="match-found__title">Eşleşme Bulundu!</h2>
      <p className="match-found__game">{game.name}</p>
      {details && <p className="match-found__details">{details}</p>}
      <ul className="match-found__players" aria-label="Oyuncular">
        {match.players.map((p) => (
          <li
            key={p.userId}
            className={clsx('match-found__player', p.ready && 'match-found__player--ready')}
          >
            <Avatar src={p.avatarUrl} alt={p.username} size="sm" />
            <span className="match-found__name">{p.username}</span>
            <span className="match-found__state">{p.ready ? 'HAZIR' : '⏳ Bekleniyor'}</span>
          </li>
        ))}
      </ul>
      <div className="match-found__actions">
        <Button
          loading={busy === 'ready'}
          disabled={confirmed || busy !== null}
          onClick={() => void run('ready')}
        >
          ✓ HAZIR OL
        </Button>
        <Button
          variant="secondary"
          loading={busy === 'leave'}
          disabled={busy !== null}
          onClick={() => void run('leave')}
        >
          Ayrıl
        </Button>
      </div>
    </section>
  );
}
