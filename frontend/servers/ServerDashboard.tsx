import { Placeholder } from '../shell/ui/Placeholder';

export function ServerDashboard() {
  return <Placeholder name="ServerDashboard" />;
}
