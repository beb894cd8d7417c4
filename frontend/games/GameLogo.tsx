import { useState } from 'react';

/** A game's local logo; its emoji when the image does not load. */
export function GameLogo({
  logoUrl,
  emoji,
  size = 28,
}: {
  logoUrl: string;
  emoji: string;
  size?: number;
}) {
  const [failed, setFailed] = useState(false);
  if (failed) {
    return (
      <span style={{ fontSize: size * 0.8 }} aria-hidden="true">
        {emoji}
      </span>
    );
  }
  return <img src={logoUrl} alt="" width={size} height={size} onError={() => setFailed(true)} />;
}
