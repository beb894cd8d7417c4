import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { useChannelOnScreen } from '../channelOnScreen';
import { useVoiceStore } from '../useVoiceStore';
import { VoiceJoinView } from '../VoiceJoinView';

/**
 * The channel view of a voice or video channel: a spinner while joining it, nothing while in it
 * (the voice view takes the space), else the join view.
 */
export function VoiceChannelPane({
  channelId,
  channelName,
}: {
  channelId: string;
  channelName: string;
}) {
  const t = useT();
  // The user looks at the channel whatever the pane shows: the join view, or its spinner while
  // the join runs (a failure then shows in the join view's banner, not in a notice as well).
  useChannelOnScreen(channelId);
  const connectingTo = useVoiceStore((s) => s.connectingToChannelId);
  const inRoom = useVoiceStore((s) => s.isConnected && s.activeVoiceChannelId === channelId);
  const connectionError = useVoiceStore((s) => s.connectionError);
  if (inRoom) return null;
  if (connectingTo === channelId) {
    return (
      <div className="voice-join voice-join--connecting" role="status">
        <Spinner size={24} />
        <span>{t('voice.connecting', 'Connecting...')}</span>
      </div>
    );
  }
  return (
    <VoiceJoinView
      channelId={channelId}
      channelName={channelName}
      connectionError={connectionError}
    />
  );
}
