import { isUserStatus } from '../realtime/presence';
import { record, text, type Payload } from '../realtime/payload';
import type { SocketHandlers } from '../realtime/socketHandlers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { memberJoined, memberLeft, noticeUser } from './memberSync';
import { userIdList } from './serverActions';
import { appendUnique, applyChannelReorder, mergeById, removeById } from './serverLists';
import type { Category, Channel, ChannelReorderItem } from './types';
import { useServerStore } from './useServerStore';

const store = () => useServerStore.getState();
const withId = <T extends { id: string }>(value: unknown): T | undefined => {
  const r = record(value);
  return r && text(r.id) ? (r as unknown as T) : undefined;
};
const nullableText = (value: unknown): string | null => (typeof value === 'string' ? value : null);

/** The `serverId` and `userId` of a membership event, when both are there. */
function membership(payload: unknown): [string, string] | undefined {
  const p = record(payload);
  const serverId = text(p?.serverId);
  const userId = text(p?.userId);
  return serverId && userId ? [serverId, userId] : undefined;
}

/** The author's id of a message record. */
const authorOf = (message: unknown): string | undefined => {
  const m = record(message);
  return text(m?.userId) ?? text(record(m?.user)?.id);
};

/**
 * Runs `selected` when the event names the selected server; otherwise applies `cached` to that
 * server's cached list (a server without one is left alone: it loads when next selected).
 */
function forServer(
  payload: unknown,
  selected: (p: Payload) => void,
  cached: (serverId: string, p: Payload) => void,
): void {
  const p = record(payload);
  const serverId = text(p?.serverId);
  if (!p || !serverId) return;
  if (serverId === store().activeServerId) selected(p);
  else cached(serverId, p);
}

const channelsOf = (serverId: string, fn: (list: Channel[]) => Channel[]) =>
  store().updateChannelsCache(serverId, fn);
const categoriesOf = (serverId: string, fn: (list: Category[]) => Category[]) =>
  store().updateCategoriesCache(serverId, fn);

function reorderItems(value: unknown): ChannelReorderItem[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.filter(
    (item): item is ChannelReorderItem =>
      !!withId(item) && typeof (item as Payload).position === 'number',
  );
}

export const serverSocketHandlers: SocketHandlers = {
  'server:channel_created': (payload) =>
    forServer(
      payload,
      (p) => {
        const channel = withId<Channel>(p.channel);
        if (channel) store().addChannel(channel);
      },
      (serverId, p) => {
        const channel = withId<Channel>(p.channel);
        if (channel) channelsOf(serverId, (list) => appendUnique(list, channel));
      },
    ),
  'server:channel_updated': (payload) =>
    forServer(
      payload,
      (p) => {
        const channel = withId<Channel>(p.channel);
        if (channel) store().updateChannel(channel.id, channel);
      },
      (serverId, p) => {
        const channel = withId<Channel>(p.channel);
        if (channel) channelsOf(serverId, (list) => mergeById(list, channel.id, channel));
      },
    ),
  'server:channel_deleted': (payload) =>
    forServer(
      payload,
      (p) => {
        const channelId = text(p.channelId);
        if (channelId) store().removeChannel(channelId);
      },
      (serverId, p) => {
        const channelId = text(p.channelId);
        if (channelId) channelsOf(serverId, (list) => removeById(list, channelId));
      },
    ),
  'server:channels_reordered': (payload) =>
    forServer(
      payload,
      (p) => {
        const updates = reorderItems(p.updates);
        if (updates) store().reorderChannelsLocal(updates);
      },
      (serverId, p) => {
        const updates = reorderItems(p.updates);
        if (updates) channelsOf(serverId, (list) => applyChannelReorder(list, updates));
      },
    ),
  'server:category_created': (payload) =>
    forServer(
      payload,
      (p) => {
        const category = withId<Category>(p.category);
        if (category) store().addCategory(category);
      },
      (serverId, p) => {
        const category = withId<Category>(p.category);
        if (category) categoriesOf(serverId, (list) => appendUnique(list, category));
      },
    ),
  'server:category_updated': (payload) =>
    forServer(
      payload,
      (p) => {
        const category = withId<Category>(p.category);
        if (category) store().updateCategory(category.id, category);
      },
      (serverId, p) => {
        const category = withId<Category>(p.category);
        if (category) categoriesOf(serverId, (list) => mergeById(list, category.id, category));
      },
    ),
  'server:category_deleted': (payload) =>
    forServer(
      payload,
      (p) => {
        const categoryId = text(p.categoryId);
        if (categoryId) store().removeCategory(categoryId);
      },
      (serverId, p) => {
        const categoryId = text(p.categoryId);
        if (categoryId) categoriesOf(serverId, (list) => removeById(list, categoryId));
      },
    ),
  'server:member_joined': (payload) => {
    const found = membership(payload);
    if (found) memberJoined(...found);
  },
  'server:member_left': (payload) => {
    const found = membership(payload);
    if (found) memberLeft(...found);
  },
  // Someone in a voice channel or writing in a channel of the open server is one of its members.
  'voice:user_joined': (payload) => {
    const p = record(payload);
    const channelId = text(p?.channelId);
    const userId = text(p?.userId);
    if (channelId && userId) noticeUser(channelId, userId);
  },
  'voice:participants_updated': (payload) => {
    const p = record(payload);
    const channelId = text(p?.channelId);
    if (!channelId) return;
    for (const userId of userIdList(p?.participants) ?? []) noticeUser(channelId, userId);
  },
  'message:new': (payload) => {
    const p = record(payload);
    const channelId = text(p?.channelId);
    const authorId = authorOf(p?.message);
    if (channelId && authorId) noticeUser(channelId, authorId);
  },
  // The members' half of presence; the friends and the signed-in user take theirs elsewhere.
  'user:status': (payload) => {
    const p = record(payload);
    const userId = text(p?.userId);
    if (userId && isUserStatus(p?.status)) store().updateMemberStatus(userId, p.status);
  },
  'user:activity': (payload) => {
    const p = record(payload);
    const userId = text(p?.userId);
    if (userId) {
      store().updateMemberActivity(userId, nullableText(p?.activity), nullableText(p?.details));
    }
  },
};

/**
 * The servers' step of the reconnect resync: each voice channel's occupants, read again into the
 * store. A channel whose request fails keeps what the store had; the next one is still read.
 */
export async function reloadVoiceParticipants(): Promise<void> {
  const channels = store().channels.filter((c) => c.type === 'VOICE' || c.type === 'VIDEO');
  for (const channel of channels) {
    try {
      const { data } = await api.get<unknown>(apiPath`/voice/channels/${channel.id}/participants`);
      const userIds = userIdList(data);
      if (userIds) store().setVoiceChannelParticipants(channel.id, userIds);
    } catch {
      /* this channel's list stays as it was */
    }
  }
}
