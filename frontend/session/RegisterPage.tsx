import { Placeholder } from '../shell/ui/Placeholder';

export function RegisterPage() {
  return <Placeholder name="RegisterPage" />;
}
