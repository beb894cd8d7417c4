import { Placeholder } from '../shell/ui/Placeholder';

export function ActiveNowPanel() {
  return <Placeholder name="ActiveNowPanel" />;
}
