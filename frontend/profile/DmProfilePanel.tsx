import { Placeholder } from '../shell/ui/Placeholder';

export function DmProfilePanel() {
  return <Placeholder name="DmProfilePanel" />;
}
