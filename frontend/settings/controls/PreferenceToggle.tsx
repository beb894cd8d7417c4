import type { ReactNode } from 'react';
import type { Preferences } from '../../shell/preferences/preferences';
import { useSettingsStore, type SettingsState } from '../../shell/preferences/useSettingsStore';
import { SettingsToggle } from './SettingsToggle';

type FlagField = {
  [K in keyof Preferences]: Preferences[K] extends boolean ? K : never;
}[keyof Preferences];

type FlagSetter = {
  [K in keyof SettingsState]: SettingsState[K] extends (value: boolean) => void ? K : never;
}[keyof SettingsState];

export interface PreferenceToggleProps {
  field: FlagField;
  setter: FlagSetter;
  label: ReactNode;
  description?: ReactNode;
}

/** A switch on one boolean preference; each change is stored at once. */
export function PreferenceToggle({ field, setter, label, description }: PreferenceToggleProps) {
  const checked = useSettingsStore((s) => s[field]);
  const set = useSettingsStore((s) => s[setter]);
  return (
    <SettingsToggle label={label} description={description} checked={checked} onChange={set} />
  );
}
