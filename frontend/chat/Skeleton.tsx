import type { CSSProperties } from 'react';

export interface SkeletonProps {
  variant?: 'circular' | 'text' | 'rectangular';
  width?: number | string;
  height?: number | string;
}

/** A pulsing grey block that stands where content is still loading. */
export function Skeleton({ variant = 'text', width, height }: SkeletonProps) {
  const style: CSSProperties = { width, height };
  return <span className={`skeleton skeleton--${variant}`} style={style} aria-hidden="true" />;
}
