import { useId, type ReactNode } from 'react';
import { RangeInput } from '../../shell/ui/RangeInput';

export interface SettingsSliderProps {
  label: ReactNode;
  value: number;
  onChange: (value: number) => void;
  min?: number;
  max?: number;
}

/** A labelled range control with its value in percent. */
export function SettingsSlider({
  label,
  value,
  onChange,
  min = 0,
  max = 100,
}: SettingsSliderProps) {
  const labelId = useId();
  return (
    <div className="settings-slider">
      <div className="settings-slider__head">
        <span id={labelId}>{label}</span>
        <span className="settings-slider__value">{value}%</span>
      </div>
      <RangeInput
        min={min}
        max={max}
        value={value}
        aria-labelledby={labelId}
        onChange={(e) => onChange(Number(e.target.value))}
      />
    </div>
  );
}
