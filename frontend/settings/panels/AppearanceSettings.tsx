import { Placeholder } from '../../shell/ui/Placeholder';

export function AppearanceSettings() {
  return <Placeholder name="AppearanceSettings" />;
}
