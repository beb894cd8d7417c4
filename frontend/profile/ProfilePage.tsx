import { Placeholder } from '../shell/ui/Placeholder';

export function ProfilePage() {
  return <Placeholder name="ProfilePage" />;
}
