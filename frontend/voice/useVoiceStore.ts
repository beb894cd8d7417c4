import { create } from 'zustand';

interface VoiceState {
  activeVoiceChannelId: string | null;
  activeVoiceChannelName: string | null;
  activeVoiceServerId: string | null;
  isConnected: boolean;
  isMuted: boolean;
  isDeafened: boolean;
  isScreenSharing: boolean;
  screenSharerName: string | null;
  toggleMute: () => void;
  toggleDeafen: () => void;
  stopScreenShare: () => void;
}

export const useVoiceStore = create<VoiceState>()((set, get) => ({
  activeVoiceChannelId: null,
  activeVoiceChannelName: null,
  activeVoiceServerId: null,
  isConnected: false,
  isMuted: false,
  isDeafened: false,
  isScreenSharing: false,
  screenSharerName: null,
  toggleMute: () => set((s) => ({ isMuted: !s.isMuted })),
  toggleDeafen: () => set((s) => ({ isDeafened: !s.isDeafened, isMuted: !s.isDeafened })),
  stopScreenShare: () => {
    if (get().isScreenSharing) set({ isScreenSharing: false });
  },
}));
