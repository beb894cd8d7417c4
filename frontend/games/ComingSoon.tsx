import { GameLogo } from './GameLogo';
import type { LfgGame } from './lfgGames';

/** A game whose team finding is not there yet. */
export function ComingSoon({ game }: { game: LfgGame }) {
  return (
    <section className="lfg-soon">
      <GameLogo logoUrl={game.logoUrl} emoji={game.emoji} size={64} />
      <h2>{game.name}</h2>
      <p className="lfg-soon__badge">🚧 Yapım Aşamasında</p>
      <p>Bu oyun için takım bulma özelliği yakında eklenecek.</p>
    </section>
  );
}
