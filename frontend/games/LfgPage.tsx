import { Placeholder } from '../shell/ui/Placeholder';

export function LfgPage() {
  return <Placeholder name="LfgPage" />;
}
