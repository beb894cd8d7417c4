import { Placeholder } from '../shell/ui/Placeholder';

export function OrbelsPage() {
  return <Placeholder name="OrbelsPage" />;
}
