import { Placeholder } from '../shell/ui/Placeholder';

export function ChannelChatView() {
  return <Placeholder name="ChannelChatView" />;
}
