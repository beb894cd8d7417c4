import { create } from 'zustand';

export interface DmMember {
  userId: string;
  username?: string;
  displayName?: string | null;
  avatarUrl?: string | null;
}

export interface DmChannel {
  id: string;
  members: DmMember[];
}

interface MessageState {
  dmChannels: DmChannel[];
  activeDmChannelId: string | null;
  slowModeCooldown: number;
  setActiveDmChannel: (channelId: string | null) => void;
  setSlowModeCooldown: (seconds: number) => void;
}

export const useMessageStore = create<MessageState>()((set) => ({
  dmChannels: [],
  activeDmChannelId: null,
  slowModeCooldown: 0,
  setActiveDmChannel: (channelId) => set({ activeDmChannelId: channelId }),
  setSlowModeCooldown: (seconds) => set({ slowModeCooldown: seconds }),
}));
