import { useState } from 'react';

interface Particle {
  left: number;
  top: number;
  size: number;
  duration: number;
  delay: number;
  violet: boolean;
}

function makeParticles(count: number): Particle[] {
  return Array.from({ length: count }, (_, i) => ({
    left: Math.random() * 100,
    top: Math.random() * 100,
    size: 1 + Math.random() * 3,
    duration: 2 + Math.random() * 3,
    delay: Math.random() * 2,
    violet: i % 2 === 1,
  }));
}

/** The splash's background: hexagon pattern, scanning line and 30 floating particles. */
export function SplashArt() {
  const [particles] = useState(() => makeParticles(30));
  return (
    <div className="splash__art" aria-hidden="true">
      <div className="splash__hexagons" />
      <div className="splash__scanline" />
      {particles.map((p, i) => (
        <span
          key={i}
          className={p.violet ? 'splash__particle splash__particle--violet' : 'splash__particle'}
          style={{
            left: `${p.left}%`,
            top: `${p.top}%`,
            width: p.size,
            height: p.size,
            animationDuration: `${p.duration}s`,
            animationDelay: `${p.delay}s`,
          }}
        />
      ))}
    </div>
  );
}
