import { Placeholder } from '../../shell/ui/Placeholder';

export function PlatformSettings() {
  return <Placeholder name="PlatformSettings" />;
}
