import { create } from 'zustand';

interface MessageState {
  activeDmChannelId: string | null;
  setActiveDmChannel: (channelId: string | null) => void;
}

export const useMessageStore = create<MessageState>()((set) => ({
  activeDmChannelId: null,
  setActiveDmChannel: (channelId) => set({ activeDmChannelId: channelId }),
}));
