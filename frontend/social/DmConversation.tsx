import { Placeholder } from '../shell/ui/Placeholder';

export function DmConversation() {
  return <Placeholder name="DmConversation" />;
}
