import { Placeholder } from '../../shell/ui/Placeholder';
import type { SettingsPanelProps } from './panelProps';

export function ConnectionsSettings(_props: SettingsPanelProps) {
  return <Placeholder name="ConnectionsSettings" />;
}
