import { useServerStore } from '../servers/useServerStore';
import { Placeholder } from '../shell/ui/Placeholder';
import { VoiceChannelView } from '../voice/VoiceChannelView';

export function ChannelChatView() {
  const channel = useServerStore((s) => s.channels.find((c) => c.id === s.activeChannelId));
  if (channel && (channel.type === 'VOICE' || channel.type === 'VIDEO')) {
    return <VoiceChannelView channelId={channel.id} channelName={channel.name} />;
  }
  return <Placeholder name="ChannelChatView" />;
}
