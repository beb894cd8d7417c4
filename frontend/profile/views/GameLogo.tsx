import { useState } from 'react';
import { findGame } from '../../games/catalog';

export interface GameLogoProps {
  gameName: string;
  /** Pixels. */
  size?: number;
}

/** The catalogue logo of a game as a rounded square; a tile with a controller when there is none. */
export function GameLogo({ gameName, size = 48 }: GameLogoProps) {
  const [failed, setFailed] = useState(false);
  const logoUrl = findGame(gameName)?.logoUrl;
  const box = { width: size, height: size, borderRadius: Math.round(size * 0.22) };
  if (!logoUrl || failed) {
    return (
      <span
        className="profile-game-logo profile-game-logo--fallback"
        style={{ ...box, fontSize: size * 0.45 }}
        aria-hidden="true"
      >
        🎮
      </span>
    );
  }
  return (
    <img
      className="profile-game-logo"
      src={logoUrl}
      alt=""
      style={box}
      onError={() => setFailed(true)}
    />
  );
}
