import { Placeholder } from '../../shell/ui/Placeholder';
import type { SettingsPanelProps } from './panelProps';

export function AccountSettings(_props: SettingsPanelProps) {
  return <Placeholder name="AccountSettings" />;
}
