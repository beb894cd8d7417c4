import { Placeholder } from '../shell/ui/Placeholder';

export function LoginPage() {
  return <Placeholder name="LoginPage" />;
}
