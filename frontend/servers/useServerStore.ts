import { create } from 'zustand';
import { useNotificationStore } from '../realtime/useNotificationStore';
import type { UserStatus } from '../session/types';
import {
  appendUnique,
  applyCategoryReorder,
  applyChannelReorder,
  detachCategory,
  mapCache,
  mergeById,
  removeById,
  updateMemberUser,
} from './serverLists';
import type {
  Category,
  Channel,
  ChannelReorderItem,
  MemberUser,
  Server,
  ServerMember,
} from './types';

export type { Category, Channel, ChannelType, Server, ServerMember } from './types';

/** The three lists a selected server loads. */
export type ServerList = 'channels' | 'members' | 'categories';

interface ServerData {
  servers: Server[];
  /** The selected server; null is home or the direct messages. */
  activeServerId: string | null;
  channels: Channel[];
  members: ServerMember[];
  categories: Category[];
  /** True while the selected server's channel list has not answered (an empty answer counts). */
  channelsLoading: boolean;
  /** The same for its member list (a server always has a member: an empty list is none). */
  membersLoading: boolean;
  /** The selected server's lists whose last load failed (none once a later load answers). */
  failedLists: ServerList[];
  /** Counts the requests to load the selected server again; the loader follows it. */
  reloadRequests: number;
  activeChannelId: string | null;
  unreadCounts: Record<string, number>;
  serverUnreadCounts: Record<string, number>;
  /** Channel id to the ids of the users in that voice or video channel. */
  voiceChannelParticipants: Record<string, string[]>;
  showMemberList: boolean;
  expandedChatMode: boolean;
  channelsCache: Record<string, Channel[]>;
  membersCache: Record<string, ServerMember[]>;
  categoriesCache: Record<string, Category[]>;
}

export interface ServerState extends ServerData {
  setServers: (servers: Server[]) => void;
  setActiveServer: (id: string | null) => void;
  setChannels: (channels: Channel[]) => void;
  setMembers: (members: ServerMember[]) => void;
  setCategories: (categories: Category[]) => void;
  /** Records a list whose load failed: it is no longer loading, and is offered a new try. */
  failListLoad: (list: ServerList) => void;
  /** Asks for the selected server to be loaded again; its failed lists show loading meanwhile. */
  reloadServer: () => void;
  setActiveChannel: (id: string | null) => void;
  setExpandedChatMode: (expanded: boolean) => void;
  toggleMemberList: () => void;
  addServer: (server: Server) => void;
  updateServer: (id: string, partial: Partial<Server>) => void;
  removeServer: (id: string) => void;
  addChannel: (channel: Channel) => void;
  updateChannel: (id: string, partial: Partial<Channel>) => void;
  removeChannel: (id: string) => void;
  addCategory: (category: Category) => void;
  updateCategory: (id: string, partial: Partial<Category>) => void;
  removeCategory: (id: string) => void;
  reorderChannelsLocal: (updates: ChannelReorderItem[]) => void;
  reorderCategoriesLocal: (updates: Array<{ id: string; position: number }>) => void;
  updateChannelsCache: (serverId: string, fn: (channels: Channel[]) => Channel[]) => void;
  updateCategoriesCache: (serverId: string, fn: (categories: Category[]) => Category[]) => void;
  /**
   * Replaces a server's member list with fn(list): the open list (and its cache) for the selected
   * server, else that server's cached list; nothing when the server has none.
   */
  updateServerMembers: (serverId: string, fn: (members: ServerMember[]) => ServerMember[]) => void;
  updateMemberStatus: (userId: string, status: UserStatus) => void;
  updateMemberActivity: (
    userId: string,
    activity: string | null | undefined,
    details: string | null | undefined,
  ) => void;
  updateMemberDecorations: (userId: string, partial: Partial<MemberUser>) => void;
  /** Adds `by` (one when absent) to the channel's count and, with a server id, to the server's. */
  incrementUnread: (channelId: string, serverId?: string, by?: number) => void;
  clearUnread: (channelId: string) => void;
  clearServerUnread: (serverId: string) => void;
  setVoiceChannelParticipants: (channelId: string, userIds: string[]) => void;
  addVoiceParticipant: (channelId: string, userId: string) => void;
  removeVoiceParticipant: (channelId: string, userId: string) => void;
  reset: () => void;
}

/** What no open server leaves behind: no lists, nothing loading or failed, no channel. */
const noServerOpen = () => ({
  activeServerId: null,
  channels: [],
  members: [],
  categories: [],
  channelsLoading: false,
  membersLoading: false,
  failedLists: [],
  activeChannelId: null,
  expandedChatMode: false,
});

const empty = (): ServerData => ({
  ...noServerOpen(),
  servers: [],
  reloadRequests: 0,
  unreadCounts: {},
  serverUnreadCounts: {},
  voiceChannelParticipants: {},
  showMemberList: true,
  channelsCache: {},
  membersCache: {},
  categoriesCache: {},
});

const without = <T>(map: Record<string, T>, key: string): Record<string, T> => {
  if (!(key in map)) return map;
  const { [key]: _removed, ...rest } = map;
  return rest;
};

const withoutAll = <T>(map: Record<string, T>, keys: readonly string[]): Record<string, T> =>
  keys.reduce((rest, key) => without(rest, key), map);

/** The ids of the channels the store knows of a server: the open list, else its cache. */
export const channelIdsOf = (
  s: Pick<ServerState, 'activeServerId' | 'channels' | 'channelsCache'>,
  serverId: string,
): string[] =>
  (s.activeServerId === serverId ? s.channels : (s.channelsCache[serverId] ?? [])).map((c) => c.id);

const cacheUnder = <T>(cache: Record<string, T[]>, serverId: string | null, list: T[]) =>
  serverId ? { ...cache, [serverId]: list } : cache;

const unfilled = <T>(list: T[] | undefined) => list === undefined || list.length === 0;

const answered = (failed: ServerList[], list: ServerList) =>
  failed.includes(list) ? failed.filter((item) => item !== list) : failed;

/** A member's user with the activity set; a missing activity leaves the field absent. */
function withActivity(
  user: MemberUser,
  activity: string | null | undefined,
  details: string | null | undefined,
): MemberUser {
  const { currentActivity: _a, currentActivityDetails: _d, ...rest } = user;
  return {
    ...rest,
    ...(activity != null ? { currentActivity: activity } : {}),
    ...(details != null ? { currentActivityDetails: details } : {}),
  };
}

export const useServerStore = create<ServerState>()((set, get) => {
  /** Applies `fn` to the open server's members and to every cached member list. */
  const updateMembers = (userId: string, fn: (user: MemberUser) => MemberUser) =>
    set((s) => ({
      members: updateMemberUser(s.members, userId, fn),
      membersCache: mapCache(s.membersCache, (list) => updateMemberUser(list, userId, fn)),
    }));

  return {
    ...empty(),

    setServers: (servers) => set({ servers }),

    setActiveServer: (id) => {
      const s = get();
      if (id === s.activeServerId) {
        set({ activeChannelId: null, expandedChatMode: false });
        return;
      }
      const old = s.activeServerId;
      // Only lists that answered are kept for the way back: one still loading, or whose load
      // failed, is not known to be what the server holds (an empty list that answered is).
      const held = (list: ServerList, loading: boolean) =>
        !loading && !s.failedLists.includes(list);
      const channelsCache = held('channels', s.channelsLoading)
        ? cacheUnder(s.channelsCache, old, s.channels)
        : s.channelsCache;
      const membersCache = held('members', s.membersLoading)
        ? cacheUnder(s.membersCache, old, s.members)
        : s.membersCache;
      const categoriesCache = held('categories', false)
        ? cacheUnder(s.categoriesCache, old, s.categories)
        : s.categoriesCache;
      const cachedChannels = id ? channelsCache[id] : undefined;
      const cachedMembers = id ? membersCache[id] : undefined;
      set({
        activeServerId: id,
        channelsCache,
        membersCache,
        categoriesCache,
        channels: cachedChannels ?? [],
        members: cachedMembers ?? [],
        categories: (id && categoriesCache[id]) || [],
        channelsLoading: id !== null && cachedChannels === undefined,
        membersLoading: id !== null && unfilled(cachedMembers),
        failedLists: [],
        activeChannelId: null,
        expandedChatMode: false,
      });
    },

    setChannels: (channels) =>
      set((s) => ({
        channels,
        channelsLoading: false,
        failedLists: answered(s.failedLists, 'channels'),
        channelsCache: cacheUnder(s.channelsCache, s.activeServerId, channels),
      })),
    setMembers: (members) =>
      set((s) => ({
        members,
        membersLoading: false,
        failedLists: answered(s.failedLists, 'members'),
        membersCache: cacheUnder(s.membersCache, s.activeServerId, members),
      })),
    setCategories: (categories) =>
      set((s) => ({
        categories,
        failedLists: answered(s.failedLists, 'categories'),
        categoriesCache: cacheUnder(s.categoriesCache, s.activeServerId, categories),
      })),

    failListLoad: (list) =>
      set((s) => ({
        failedLists: s.failedLists.includes(list) ? s.failedLists : [...s.failedLists, list],
        ...(list === 'channels' ? { channelsLoading: false } : {}),
        ...(list === 'members' ? { membersLoading: false } : {}),
      })),
    reloadServer: () =>
      set((s) => {
        if (s.activeServerId === null) return s;
        return {
          reloadRequests: s.reloadRequests + 1,
          failedLists: [],
          // The dashboard shows loading again while it has no card to show (the categories place
          // the cards too); the member list only when it has no row.
          channelsLoading:
            s.channelsLoading ||
            s.failedLists.includes('channels') ||
            s.failedLists.includes('categories'),
          membersLoading:
            s.membersLoading || (s.failedLists.includes('members') && s.members.length === 0),
        };
      }),

    setActiveChannel: (id) => {
      if (id === null) {
        set({ activeChannelId: null, expandedChatMode: false });
        return;
      }
      useNotificationStore.getState().markReadByChannel(id);
      set((s) => ({
        activeChannelId: id,
        expandedChatMode: false,
        unreadCounts: without(s.unreadCounts, id),
      }));
    },
    setExpandedChatMode: (expanded) => set({ expandedChatMode: expanded }),
    toggleMemberList: () => set((s) => ({ showMemberList: !s.showMemberList })),

    addServer: (server) =>
      set((s) => {
        if (s.servers.some((x) => x.id === server.id)) return s;
        // A server that comes into the list (joined, or created) starts without lists: whatever
        // was held under its id from an earlier membership is not trusted, and it loads afresh.
        return {
          servers: [...s.servers, server],
          channelsCache: without(s.channelsCache, server.id),
          membersCache: without(s.membersCache, server.id),
          categoriesCache: without(s.categoriesCache, server.id),
        };
      }),
    updateServer: (id, partial) => set((s) => ({ servers: mergeById(s.servers, id, partial) })),
    removeServer: (id) =>
      set((s) => ({
        servers: removeById(s.servers, id),
        // No unread mark stays behind for a server the user is no longer in.
        unreadCounts: withoutAll(s.unreadCounts, channelIdsOf(s, id)),
        serverUnreadCounts: without(s.serverUnreadCounts, id),
        channelsCache: without(s.channelsCache, id),
        membersCache: without(s.membersCache, id),
        categoriesCache: without(s.categoriesCache, id),
        // Nothing of a server left stays open: not its lists, not its channel.
        ...(s.activeServerId === id ? noServerOpen() : {}),
      })),

    addChannel: (channel) => set((s) => ({ channels: appendUnique(s.channels, channel) })),
    updateChannel: (id, partial) => set((s) => ({ channels: mergeById(s.channels, id, partial) })),
    removeChannel: (id) =>
      set((s) => ({
        channels: removeById(s.channels, id),
        ...(s.activeChannelId === id ? { activeChannelId: null } : {}),
      })),

    addCategory: (category) => set((s) => ({ categories: appendUnique(s.categories, category) })),
    updateCategory: (id, partial) =>
      set((s) => ({ categories: mergeById(s.categories, id, partial) })),
    removeCategory: (id) =>
      set((s) => ({
        categories: removeById(s.categories, id),
        channels: detachCategory(s.channels, id),
      })),

    reorderChannelsLocal: (updates) =>
      set((s) => ({ channels: applyChannelReorder(s.channels, updates) })),
    reorderCategoriesLocal: (updates) =>
      set((s) => ({ categories: applyCategoryReorder(s.categories, updates) })),

    updateChannelsCache: (serverId, fn) =>
      set((s) => {
        const list = s.channelsCache[serverId];
        return list ? { channelsCache: { ...s.channelsCache, [serverId]: fn(list) } } : s;
      }),
    updateCategoriesCache: (serverId, fn) =>
      set((s) => {
        const list = s.categoriesCache[serverId];
        return list ? { categoriesCache: { ...s.categoriesCache, [serverId]: fn(list) } } : s;
      }),
    updateServerMembers: (serverId, fn) =>
      set((s) => {
        if (s.activeServerId === serverId) {
          const members = fn(s.members);
          return {
            members,
            membersLoading: false,
            membersCache: { ...s.membersCache, [serverId]: members },
          };
        }
        const list = s.membersCache[serverId];
        return list ? { membersCache: { ...s.membersCache, [serverId]: fn(list) } } : s;
      }),

    updateMemberStatus: (userId, status) => updateMembers(userId, (user) => ({ ...user, status })),
    updateMemberActivity: (userId, activity, details) =>
      updateMembers(userId, (user) => withActivity(user, activity, details)),
    updateMemberDecorations: (userId, partial) =>
      updateMembers(userId, (user) => ({ ...user, ...partial, id: user.id })),

    incrementUnread: (channelId, serverId, by = 1) =>
      set((s) => ({
        unreadCounts: { ...s.unreadCounts, [channelId]: (s.unreadCounts[channelId] ?? 0) + by },
        ...(serverId
          ? {
              serverUnreadCounts: {
                ...s.serverUnreadCounts,
                [serverId]: (s.serverUnreadCounts[serverId] ?? 0) + by,
              },
            }
          : {}),
      })),
    clearUnread: (channelId) => set((s) => ({ unreadCounts: without(s.unreadCounts, channelId) })),
    clearServerUnread: (serverId) =>
      set((s) => ({ serverUnreadCounts: without(s.serverUnreadCounts, serverId) })),

    setVoiceChannelParticipants: (channelId, userIds) =>
      set((s) => ({
        voiceChannelParticipants: { ...s.voiceChannelParticipants, [channelId]: [...userIds] },
      })),
    addVoiceParticipant: (channelId, userId) =>
      set((s) => {
        const list = s.voiceChannelParticipants[channelId] ?? [];
        if (list.includes(userId)) return s;
        return {
          voiceChannelParticipants: {
            ...s.voiceChannelParticipants,
            [channelId]: [...list, userId],
          },
        };
      }),
    removeVoiceParticipant: (channelId, userId) =>
      set((s) => {
        const list = s.voiceChannelParticipants[channelId];
        if (!list?.includes(userId)) return s;
        return {
          voiceChannelParticipants: {
            ...s.voiceChannelParticipants,
            [channelId]: list.filter((id) => id !== userId),
          },
        };
      }),

    reset: () => set(empty()),
  };
});
