import { Placeholder } from '../shell/ui/Placeholder';

export function ServerRail() {
  return <Placeholder name="ServerRail" />;
}
