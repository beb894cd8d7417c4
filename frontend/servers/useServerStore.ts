import { create } from 'zustand';

export type ChannelType = 'TEXT' | 'VOICE' | 'VIDEO' | (string & {});

export interface Channel {
  id: string;
  name: string;
  type: ChannelType;
}

interface ServerState {
  activeServerId: string | null;
  activeChannelId: string | null;
  channels: Channel[];
  expandedChatMode: boolean;
}

export const useServerStore = create<ServerState>()(() => ({
  activeServerId: null,
  activeChannelId: null,
  channels: [],
  expandedChatMode: false,
}));
