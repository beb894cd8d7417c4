import { useEffect, useRef } from 'react';

export interface PickerSearchProps {
  value: string;
  /** The placeholder and the accessible name. */
  label: string;
  onChange: (text: string) => void;
}

/** The search box at the top of a picker tab; it takes the focus as the tab opens. */
export function PickerSearch({ value, label, onChange }: PickerSearchProps) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => input.current?.focus(), []);
  return (
    <input
      ref={input}
      className="picker-search"
      type="search"
      value={value}
      placeholder={label}
      aria-label={label}
      onChange={(e) => onChange(e.target.value)}
    />
  );
}
