import { VoiceChannelView } from '../voice/VoiceChannelView';

export interface ChannelVoiceSlotProps {
  channelId: string;
  channelName: string;
}

/**
 * What the channel view shows for a voice or video channel: nothing while the user is in it,
 * the connecting state, or the way to join.
 */
export function ChannelVoiceSlot({ channelId, channelName }: ChannelVoiceSlotProps) {
  return <VoiceChannelView channelId={channelId} channelName={channelName} />;
}
