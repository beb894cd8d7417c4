import { channelMessageEventSchema } from '../chat/records';
import type { SocketHandlers } from '../realtime/socketHandlers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { userActivityEventSchema, userStatusEventSchema } from '../session/records';
import { id, object, oneOf, onChecked, parseRecord, type v } from '../shell/records/check';
import { voiceParticipantsEventSchema, voiceUserEventSchema } from '../voice/records';
import { memberJoined, memberLeft, noticeUser } from './memberSync';
import {
  categoryDeletedEventSchema,
  categoryEventSchema,
  channelChangedEventSchema,
  channelDeletedEventSchema,
  channelEventSchema,
  channelsReorderedEventSchema,
  userIdsSchema,
} from './records';
import { appendUnique, applyChannelReorder, mergeById, removeById } from './serverLists';
import type { Category, Channel } from './types';
import { useServerStore } from './useServerStore';

const store = () => useServerStore.getState();

/** "server:member_joined" and "server:member_left" (which says how: left, kicked or banned). */
const membershipEventSchema = object({
  serverId: id(),
  userId: id(),
  reason: oneOf(['left', 'kicked', 'banned'], 'left'),
});

/**
 * The handler of a server event: the checked payload goes to `selected` when the event names the
 * selected server; otherwise `cached` applies it to that server's cached list (a server without
 * one is left alone: it loads when next selected).
 */
function forServer<S extends v.GenericSchema<unknown, { serverId: string }>>(
  event: string,
  schema: S,
  selected: (p: v.InferOutput<S>) => void,
  cached: (serverId: string, p: v.InferOutput<S>) => void,
) {
  return onChecked(event, schema, (p) => {
    if (p.serverId === store().activeServerId) selected(p);
    else cached(p.serverId, p);
  });
}

const channelsOf = (serverId: string, fn: (list: Channel[]) => Channel[]) =>
  store().updateChannelsCache(serverId, fn);
const categoriesOf = (serverId: string, fn: (list: Category[]) => Category[]) =>
  store().updateCategoriesCache(serverId, fn);

export const serverSocketHandlers: SocketHandlers = {
  'server:channel_created': forServer(
    'server:channel_created',
    channelEventSchema,
    ({ channel }) => store().addChannel(channel),
    (serverId, { channel }) => channelsOf(serverId, (list) => appendUnique(list, channel)),
  ),
  'server:channel_updated': forServer(
    'server:channel_updated',
    channelChangedEventSchema,
    ({ channel }) => store().updateChannel(channel.id, channel),
    (serverId, { channel }) => channelsOf(serverId, (list) => mergeById(list, channel.id, channel)),
  ),
  'server:channel_deleted': forServer(
    'server:channel_deleted',
    channelDeletedEventSchema,
    ({ channelId }) => store().removeChannel(channelId),
    (serverId, { channelId }) => channelsOf(serverId, (list) => removeById(list, channelId)),
  ),
  'server:channels_reordered': forServer(
    'server:channels_reordered',
    channelsReorderedEventSchema,
    ({ updates }) => store().reorderChannelsLocal(updates),
    (serverId, { updates }) => channelsOf(serverId, (list) => applyChannelReorder(list, updates)),
  ),
  'server:category_created': forServer(
    'server:category_created',
    categoryEventSchema,
    ({ category }) => store().addCategory(category),
    (serverId, { category }) => categoriesOf(serverId, (list) => appendUnique(list, category)),
  ),
  'server:category_updated': forServer(
    'server:category_updated',
    categoryEventSchema,
    ({ category }) => store().updateCategory(category.id, category),
    (serverId, { category }) =>
      categoriesOf(serverId, (list) => mergeById(list, category.id, category)),
  ),
  'server:category_deleted': forServer(
    'server:category_deleted',
    categoryDeletedEventSchema,
    ({ categoryId }) => store().removeCategory(categoryId),
    (serverId, { categoryId }) => categoriesOf(serverId, (list) => removeById(list, categoryId)),
  ),
  'server:member_joined': onChecked('server:member_joined', membershipEventSchema, (p) =>
    memberJoined(p.serverId, p.userId),
  ),
  'server:member_left': onChecked('server:member_left', membershipEventSchema, (p) =>
    memberLeft(p.serverId, p.userId, p.reason),
  ),
  // Someone in a voice channel or writing in a channel of the open server is one of its members.
  'voice:user_joined': onChecked('voice:user_joined', voiceUserEventSchema, (p) =>
    noticeUser(p.channelId, p.userId),
  ),
  'voice:participants_updated': onChecked(
    'voice:participants_updated',
    voiceParticipantsEventSchema,
    (p) => {
      for (const userId of p.participants) noticeUser(p.channelId, userId);
    },
  ),
  'message:new': onChecked('message:new', channelMessageEventSchema, (p) =>
    noticeUser(p.channelId, p.message.userId),
  ),
  // The members' half of presence; the friends and the signed-in user take theirs elsewhere.
  'user:status': onChecked('user:status', userStatusEventSchema, (p) =>
    store().updateMemberStatus(p.userId, p.status),
  ),
  'user:activity': onChecked('user:activity', userActivityEventSchema, (p) =>
    store().updateMemberActivity(p.userId, p.activity, p.details),
  ),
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
      const userIds = parseRecord(userIdsSchema, data, 'voice participant list');
      if (userIds) store().setVoiceChannelParticipants(channel.id, userIds);
    } catch {
      /* this channel's list stays as it was */
    }
  }
}
