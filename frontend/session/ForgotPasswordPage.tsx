import { Placeholder } from '../shell/ui/Placeholder';

export function ForgotPasswordPage() {
  return <Placeholder name="ForgotPasswordPage" />;
}
