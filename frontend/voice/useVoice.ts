import { useShallow } from 'zustand/react/shallow';
import { useVoiceStore } from './useVoiceStore';
import { connectToChannel, leaveVoice } from './voiceSession';

/** The voice room as the channel cards and the join view use it. */
export function useVoice() {
  const state = useVoiceStore(
    useShallow((s) => ({
      activeVoiceChannelId: s.activeVoiceChannelId,
      livekitToken: s.livekitToken,
      livekitUrl: s.livekitUrl,
      isConnecting: s.isConnecting,
      isConnected: s.isConnected,
      isMuted: s.isMuted,
      isDeafened: s.isDeafened,
      isCameraOn: s.isCameraOn,
      isScreenSharing: s.isScreenSharing,
      participants: s.participants,
      toggleMute: s.toggleMute,
      toggleDeafen: s.toggleDeafen,
      toggleCamera: s.toggleCamera,
      toggleScreenShare: s.toggleScreenShare,
    })),
  );
  return {
    ...state,
    connect: connectToChannel,
    /** The channel card's leave: with the leave tone. */
    disconnect: () => leaveVoice('card'),
  };
}
