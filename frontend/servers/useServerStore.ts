import { create } from 'zustand';
import { registerUserStore } from '../session/resetRegistry';
import type { Server } from './types';

export type { Server } from './types';

export type ChannelType = 'TEXT' | 'VOICE' | 'VIDEO' | (string & {});

export interface Channel {
  id: string;
  name: string;
  type: ChannelType;
}

/** Lists the servers area keeps per server; their records are the servers area's to define. */
export type ServerMember = { id: string } & Record<string, unknown>;
export type Category = { id: string } & Record<string, unknown>;

interface ServerData {
  servers: Server[];
  activeServerId: string | null;
  channels: Channel[];
  members: ServerMember[];
  categories: Category[];
  channelsLoading: boolean;
  activeChannelId: string | null;
  expandedChatMode: boolean;
  channelsCache: Record<string, Channel[]>;
  membersCache: Record<string, ServerMember[]>;
  categoriesCache: Record<string, Category[]>;
}

interface ServerState extends ServerData {
  addServer: (server: Server) => void;
  setActiveServer: (id: string | null) => void;
  reset: () => void;
}

const empty = (): ServerData => ({
  servers: [],
  activeServerId: null,
  channels: [],
  members: [],
  categories: [],
  channelsLoading: false,
  activeChannelId: null,
  expandedChatMode: false,
  channelsCache: {},
  membersCache: {},
  categoriesCache: {},
});

export const useServerStore = create<ServerState>()((set, get) => ({
  ...empty(),

  addServer: (server) => set((s) => ({ servers: [...s.servers, server] })),

  setActiveServer: (id) => {
    const s = get();
    if (id === s.activeServerId) {
      set({ activeChannelId: null, expandedChatMode: false });
      return;
    }
    const old = s.activeServerId;
    const channelsCache = old ? { ...s.channelsCache, [old]: s.channels } : s.channelsCache;
    const membersCache = old ? { ...s.membersCache, [old]: s.members } : s.membersCache;
    const categoriesCache = old ? { ...s.categoriesCache, [old]: s.categories } : s.categoriesCache;
    const cachedChannels = id ? channelsCache[id] : undefined;
    set({
      activeServerId: id,
      channelsCache,
      membersCache,
      categoriesCache,
      channels: cachedChannels ?? [],
      members: (id && membersCache[id]) || [],
      categories: (id && categoriesCache[id]) || [],
      channelsLoading: id !== null && (cachedChannels === undefined || cachedChannels.length === 0),
      activeChannelId: null,
      expandedChatMode: false,
    });
  },

  reset: () => set(empty()),
}));

registerUserStore(() => useServerStore.getState().reset());
