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
  lastMessage?: { content?: string | null; createdAt?: string } | null;
  createdAt?: string;
  updatedAt?: string;
}

interface MessageState {
  dmChannels: DmChannel[];
  activeDmChannelId: string | null;
  /** DM channel id to its unread count; absent means 0. */
  dmUnreadCounts: Record<string, number>;
  slowModeCooldown: number;
  setActiveDmChannel: (channelId: string | null) => void;
  setSlowModeCooldown: (seconds: number) => void;
}

export const useMessageStore = create<MessageState>()((set) => ({
  dmChannels: [],
  activeDmChannelId: null,
  dmUnreadCounts: {},
  slowModeCooldown: 0,
  setActiveDmChannel: (channelId) => set({ activeDmChannelId: channelId }),
  setSlowModeCooldown: (seconds) => set({ slowModeCooldown: seconds }),
}));
