import { Placeholder } from '../../shell/ui/Placeholder';
import type { SettingsPanelProps } from './panelProps';

export function SessionsSettings(_props: SettingsPanelProps) {
  return <Placeholder name="SessionsSettings" />;
}
