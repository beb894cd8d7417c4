import { Placeholder } from '../shell/ui/Placeholder';

export function OAuthCallbackPage() {
  return <Placeholder name="OAuthCallbackPage" />;
}
