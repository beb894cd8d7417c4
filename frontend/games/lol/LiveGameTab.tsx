import { Fragment } from 'react';
import { NoLiveGame } from '../dashboard/NoLiveGame';
import { RemoteImage } from '../dashboard/RemoteImage';
import { minutesAndSeconds, queueLabel } from '../riotFormat';
import type { LiveGame } from '../riotTypes';
import { LivePlayer } from './LivePlayer';

/** The game the user is in now: queue, map, time, and per team its bans and players. */
export function LiveGameTab({ game }: { game: LiveGame | null }) {
  if (!game) return <NoLiveGame />;
  return (
    <div>
      <p className="live-game__meta">
        <strong>{queueLabel(game.queueName || game.gameMode)}</strong> • {game.mapName} •{' '}
        {minutesAndSeconds(game.gameLength)}
      </p>
      <div className="live-game__teams">
        {[100, 200].map((teamId, index) => (
          <Fragment key={teamId}>
            {index > 0 && <span className="live-game__vs">VS</span>}
            <section aria-label={teamId === 100 ? 'Mavi Takım' : 'Kırmızı Takım'}>
              <div className="live-team__bans">
                <span>Ban</span>
                {game.bans
                  .filter((b) => b.teamId === teamId)
                  .map((b) => (
                    <RemoteImage
                      key={b.championName}
                      src={b.championIcon}
                      alt={b.championName}
                      title={b.championName}
                      width={24}
                    />
                  ))}
              </div>
              <ul className="live-team__players">
                {game.participants
                  .filter((p) => p.teamId === teamId)
                  .map((p) => (
                    <LivePlayer key={p.puuid} player={p} />
                  ))}
              </ul>
            </section>
          </Fragment>
        ))}
      </div>
    </div>
  );
}
