import { GameLogo } from './GameLogo';

export interface CurrentGameProps {
  label: string;
  game: string;
  details?: string | null;
  logoSize?: number;
}

/** The game a user is playing, with its logo and details. */
export function CurrentGame({ label, game, details, logoSize = 40 }: CurrentGameProps) {
  return (
    <section className="profile-game">
      <h4>{label}</h4>
      <div className="profile-game__row">
        <GameLogo gameName={game} size={logoSize} />
        <div>
          <div className="profile-game__name">{game}</div>
          {details && <div className="profile-game__details">{details}</div>}
        </div>
      </div>
    </section>
  );
}
