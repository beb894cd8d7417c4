import type { ReactNode } from 'react';

export interface BannerMotifProps {
  /** SVG shapes in a 200 × 120 view box. */
  children: ReactNode;
  opacity?: number;
  animated?: boolean;
}

/** Inline SVG shapes stretched over the whole banner. */
export function BannerMotif({ children, opacity = 0.2, animated = false }: BannerMotifProps) {
  return (
    <svg
      className={`banner-layer banner-motif${animated ? ' banner-motif--drift' : ''}`}
      viewBox="0 0 200 120"
      preserveAspectRatio="none"
      style={{ opacity }}
      aria-hidden="true"
    >
      {children}
    </svg>
  );
}
