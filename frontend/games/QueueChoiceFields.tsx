import clsx from 'clsx';
import { useId } from 'react';
import type { LfgGame, LfgOption } from './lfgGames';

interface Props {
  game: LfgGame;
  mode: string | null;
  onMode: (mode: string) => void;
  /** The rank shown; empty for none. */
  rank: string;
  /** Where the rank came from, while it is the Riot account's. */
  rankLabel: string | null;
  onRank: (rank: string) => void;
  role: string;
  onRole: (role: string) => void;
  region: string;
  regions: readonly LfgOption[];
  onRegion: (region: string) => void;
}

/** Mode, rank, role and region of a team search. */
export function QueueChoiceFields(props: Props) {
  const { game, mode, rank, rankLabel, role, region, regions } = props;
  const id = useId();
  return (
    <>
      <fieldset className="queue-form__field">
        <legend>Oyun Modu</legend>
        <div className="queue-form__modes">
          {game.modes.map((m) => (
            <button
              key={m.id}
              type="button"
              className={clsx('queue-form__chip', mode === m.id && 'queue-form__chip--active')}
              aria-pressed={mode === m.id}
              onClick={() => props.onMode(m.id)}
            >
              {m.name}
            </button>
          ))}
        </div>
      </fieldset>
      {game.ranks.length > 0 && (
        <div className="queue-form__field">
          <label htmlFor={`${id}-rank`}>Rank</label>
          <select
            id={`${id}-rank`}
            className="field__control"
            value={rank}
            aria-describedby={rankLabel ? `${id}-riot` : undefined}
            onChange={(e) => props.onRank(e.target.value)}
          >
            <option value="">Rank seç (opsiyonel)</option>
            {game.ranks.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
          {rankLabel && (
            <span id={`${id}-riot`} className="queue-form__riot">
              🔗 Riot: {rankLabel}
            </span>
          )}
        </div>
      )}
      {game.roles && game.roles.length > 0 && (
        <label className="queue-form__field">
          <span>Rol Tercihi</span>
          <select
            className="field__control"
            value={role}
            onChange={(e) => props.onRole(e.target.value)}
          >
            <option value="">Farketmez</option>
            {game.roles.map((r) => (
              <option key={r.id} value={r.id}>
                {r.name}
              </option>
            ))}
          </select>
        </label>
      )}
      <label className="queue-form__field">
        <span>Bölge</span>
        <select
          className="field__control"
          value={region}
          onChange={(e) => props.onRegion(e.target.value)}
        >
          {regions.map((r) => (
            <option key={r.id} value={r.id}>
              {r.name}
            </option>
          ))}
        </select>
      </label>
    </>
  );
}
