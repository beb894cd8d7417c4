import { Placeholder } from '../shell/ui/Placeholder';

export function HomeDashboard() {
  return <Placeholder name="HomeDashboard" />;
}
