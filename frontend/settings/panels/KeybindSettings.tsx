import { Placeholder } from '../../shell/ui/Placeholder';

export function KeybindSettings() {
  return <Placeholder name="KeybindSettings" />;
}
