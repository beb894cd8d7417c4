import type { CSSProperties } from 'react';
import { withAlpha } from './nameColours';

export interface PreviewGlowProps {
  colour: string;
  alpha: number;
  size: number;
  blur: number;
  /** Where the glow sits inside the preview. */
  place: CSSProperties;
}

/** A soft round light of one colour. */
export function PreviewGlow({ colour, alpha, size, blur, place }: PreviewGlowProps) {
  return (
    <span
      className="item-preview__glow"
      style={{
        ...place,
        width: size,
        height: size,
        background: withAlpha(colour, alpha),
        filter: `blur(${blur}px)`,
      }}
    />
  );
}
