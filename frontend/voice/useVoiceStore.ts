import { create } from 'zustand';
import { registerUserStore } from '../session/resetRegistry';

interface VoiceData {
  activeVoiceChannelId: string | null;
  activeVoiceChannelName: string | null;
  activeVoiceServerId: string | null;
  isConnected: boolean;
  isMuted: boolean;
  isDeafened: boolean;
  isScreenSharing: boolean;
  screenSharerName: string | null;
}

interface VoiceState extends VoiceData {
  toggleMute: () => void;
  toggleDeafen: () => void;
  stopScreenShare: () => void;
  reset: () => void;
}

const empty = (): VoiceData => ({
  activeVoiceChannelId: null,
  activeVoiceChannelName: null,
  activeVoiceServerId: null,
  isConnected: false,
  isMuted: false,
  isDeafened: false,
  isScreenSharing: false,
  screenSharerName: null,
});

export const useVoiceStore = create<VoiceState>()((set, get) => ({
  ...empty(),
  toggleMute: () => set((s) => ({ isMuted: !s.isMuted })),
  toggleDeafen: () => set((s) => ({ isDeafened: !s.isDeafened, isMuted: !s.isDeafened })),
  stopScreenShare: () => {
    if (get().isScreenSharing) set({ isScreenSharing: false });
  },
  reset: () => set(empty()),
}));

registerUserStore(() => useVoiceStore.getState().reset());
