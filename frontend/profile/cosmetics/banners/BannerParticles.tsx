import type { CSSProperties } from 'react';

export type ParticleKind = 'ember' | 'fall' | 'shoot' | 'twinkle' | 'bubble' | 'glyph' | 'line';

export interface BannerParticlesProps {
  kind: ParticleKind;
  count: number;
  colour: string;
}

const GLYPHS = '01アイウエオカキクケコ<>/{}#$%';

/**
 * A layer of CSS particles. Every position, size, delay and duration comes from the
 * particle's index, so the layer looks the same each time and holds no state.
 */
export function BannerParticles({ kind, count, colour }: BannerParticlesProps) {
  return (
    <div className={`banner-layer banner-particles banner-particles--${kind}`} aria-hidden="true">
      {Array.from({ length: count }, (_, i) => {
        const style: CSSProperties & Record<`--${string}`, string> = {
          left: `${(i * 37 + 11) % 100}%`,
          top: `${(i * 53 + 7) % 100}%`,
          animationDelay: `${((i * 0.73) % 4).toFixed(2)}s`,
          animationDuration: `${(2.5 + (i % 5) * 0.8).toFixed(1)}s`,
          '--size': `${2 + (i % 3)}px`,
          '--colour': colour,
        };
        return (
          <span key={i} style={style}>
            {kind === 'glyph' ? GLYPHS[(i * 7) % GLYPHS.length] : null}
          </span>
        );
      })}
    </div>
  );
}
