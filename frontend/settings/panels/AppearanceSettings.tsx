import { AccentPicker, PalettePicker, TextOptions, ThemePicker } from '../appearance/LookPickers';
import { LanguagePicker } from '../appearance/LanguagePicker';
import { ShopThemes } from '../appearance/ShopThemes';
import { SystemSection } from '../system/SystemSection';
import type { SettingsPanelProps } from './panelProps';

export function AppearanceSettings({ onLeave }: SettingsPanelProps) {
  return (
    <>
      <LanguagePicker />
      <ThemePicker />
      <PalettePicker />
      <ShopThemes onLeave={onLeave} />
      <AccentPicker />
      <TextOptions />
      <SystemSection />
    </>
  );
}
