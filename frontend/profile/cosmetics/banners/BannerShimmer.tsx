export interface BannerShimmerProps {
  /** The sweeping gradient; drawn at twice the banner's width. */
  gradient: string;
  /** "shimmer" sweeps once across and starts over, "wave" rocks back and forth. */
  motion?: 'shimmer' | 'wave';
  opacity?: number;
}

export function BannerShimmer({ gradient, motion = 'shimmer', opacity = 1 }: BannerShimmerProps) {
  return (
    <div
      className={`banner-layer banner-shimmer banner-shimmer--${motion}`}
      style={{ backgroundImage: gradient, opacity }}
      aria-hidden="true"
    />
  );
}
