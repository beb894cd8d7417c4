import { Placeholder } from '../../shell/ui/Placeholder';
import type { SettingsPanelProps } from './panelProps';

export function DataPrivacySettings(_props: SettingsPanelProps) {
  return <Placeholder name="DataPrivacySettings" />;
}
