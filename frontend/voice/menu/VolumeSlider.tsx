import { useState } from 'react';
import { MAX_USER_VOLUME } from '../useUserVolumeStore';
import { RangeInput } from '../../shell/ui/RangeInput';

export interface VolumeSliderProps {
  label: string;
  initial: number;
  onChange: (value: number) => void;
}

/** "label - N%" over a 0…200 slider. */
export function VolumeSlider({ label, initial, onChange }: VolumeSliderProps) {
  const [value, setValue] = useState(initial);
  return (
    <label className="voice-menu__volume">
      <span>
        {label} - {value}%
      </span>
      <RangeInput
        min={0}
        max={MAX_USER_VOLUME}
        value={value}
        aria-label={label}
        onChange={(e) => {
          const next = Number(e.target.value);
          setValue(next);
          onChange(next);
        }}
      />
    </label>
  );
}
