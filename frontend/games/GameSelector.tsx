import clsx from 'clsx';
import { GameLogo } from './GameLogo';
import { hasTeamFinding, LFG_GAMES } from './lfgGames';

/** The row of games; those without team finding are dimmed and cannot be chosen. */
export function GameSelector({
  selected,
  onSelect,
}: {
  selected: string;
  onSelect: (gameId: string) => void;
}) {
  return (
    <div className="lfg-games">
      {LFG_GAMES.map((g) => {
        const enabled = hasTeamFinding(g);
        return (
          <button
            key={g.id}
            type="button"
            className={clsx(
              'lfg-games__game',
              g.id === selected && 'lfg-games__game--active',
              !enabled && 'lfg-games__game--soon',
            )}
            aria-pressed={g.id === selected}
            disabled={!enabled}
            onClick={() => onSelect(g.id)}
          >
            <GameLogo logoUrl={g.logoUrl} emoji={g.emoji} />
            {g.name}
            {!enabled && <span className="lfg-games__soon">YAKINDA</span>}
          </button>
        );
      })}
    </div>
  );
}
