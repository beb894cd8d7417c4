import { Placeholder } from '../shell/ui/Placeholder';

export interface ChannelVoiceSlotProps {
  channelId: string;
  channelName: string;
}

/**
 * What the channel view shows for a voice or video channel: nothing while the user is in it,
 * the connecting state, or the way to join. The voice area fills this slot with its view.
 */
export function ChannelVoiceSlot({ channelId }: ChannelVoiceSlotProps) {
  return (
    <div data-channel-id={channelId}>
      <Placeholder name="VoiceJoinView" />
    </div>
  );
}
