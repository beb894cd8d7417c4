import { lazy, Suspense } from 'react';

const VoiceChannelPane = lazy(() =>
  import('./join/VoiceChannelPane').then((m) => ({ default: m.VoiceChannelPane })),
);

export interface VoiceChannelViewProps {
  channelId: string;
  channelName: string;
}

/**
 * The channel view's part for a voice or video channel: a spinner while joining it, nothing while
 * in it (the voice view takes the space), else the join view.
 */
export function VoiceChannelView(props: VoiceChannelViewProps) {
  return (
    <Suspense fallback={null}>
      <VoiceChannelPane {...props} />
    </Suspense>
  );
}
