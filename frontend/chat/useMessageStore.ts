import { create } from 'zustand';
import { registerUserStore } from '../session/resetRegistry';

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

interface MessageData {
  dmChannels: DmChannel[];
  activeDmChannelId: string | null;
  /** DM channel id to its unread count; absent means 0. */
  dmUnreadCounts: Record<string, number>;
  slowModeCooldown: number;
}

interface MessageState extends MessageData {
  setActiveDmChannel: (channelId: string | null) => void;
  setSlowModeCooldown: (seconds: number) => void;
  reset: () => void;
}

const empty = (): MessageData => ({
  dmChannels: [],
  activeDmChannelId: null,
  dmUnreadCounts: {},
  slowModeCooldown: 0,
});

export const useMessageStore = create<MessageState>()((set) => ({
  ...empty(),
  setActiveDmChannel: (channelId) => set({ activeDmChannelId: channelId }),
  setSlowModeCooldown: (seconds) => set({ slowModeCooldown: seconds }),
  reset: () => set(empty()),
}));

registerUserStore(() => useMessageStore.getState().reset());
