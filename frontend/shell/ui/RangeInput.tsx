import clsx from 'clsx';
import type { CSSProperties, InputHTMLAttributes } from 'react';
import './ui.css';

export interface RangeInputProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'type' | 'min' | 'max' | 'value'
> {
  value: number;
  min?: number;
  max?: number;
}

/** How far along its range the value lies, in percent, kept within 0…100. */
export function rangeFill(value: number, min: number, max: number): number {
  if (!(max > min) || !Number.isFinite(value)) return 0;
  return Math.min(100, Math.max(0, ((value - min) / (max - min)) * 100));
}

/**
 * A slider in the app's colours: the track is filled in the accent colour up to the value and
 * dark beyond it. The engine's own track drew near-white past the thumb in the host.
 */
export function RangeInput({
  value,
  min = 0,
  max = 100,
  className,
  style,
  ...rest
}: RangeInputProps) {
  const fill = { '--range-fill': `${rangeFill(value, min, max)}%` } as CSSProperties;
  return (
    <input
      {...rest}
      type="range"
      min={min}
      max={max}
      value={value}
      className={clsx('range-input', className)}
      style={{ ...style, ...fill }}
    />
  );
}
