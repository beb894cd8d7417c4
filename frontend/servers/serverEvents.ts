import { provideRealtimeLinks } from '../realtime/links';
import { registerSocketHandlers } from '../realtime/socketHandlers';
import { userActivityEventSchema, userStatusEventSchema } from '../session/records';
import { onChecked, parseRecord, type v } from '../shell/records/check';
import {
  categoryDeletedEventSchema,
  categoryEventSchema,
  channelDeletedEventSchema,
  channelEventSchema,
  channelsReorderedEventSchema,
  userIdsSchema,
} from './records';
import { appendUnique, applyChannelReorder, mergeById, removeById } from './serverLists';
import type { Category, Channel } from './types';
import { useServerStore } from './useServerStore';

const store = () => useServerStore.getState();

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

registerSocketHandlers('servers', {
  'server:channel_created': forServer(
    'server:channel_created',
    channelEventSchema,
    ({ channel }) => store().addChannel(channel),
    (serverId, { channel }) => channelsOf(serverId, (list) => appendUnique(list, channel)),
  ),
  'server:channel_updated': forServer(
    'server:channel_updated',
    channelEventSchema,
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
  // The members' half of presence; the friends and the signed-in user take theirs elsewhere.
  'user:status': onChecked('user:status', userStatusEventSchema, (p) =>
    store().updateMemberStatus(p.userId, p.status),
  ),
  'user:activity': onChecked('user:activity', userActivityEventSchema, (p) =>
    store().updateMemberActivity(p.userId, p.activity, p.details),
  ),
});

// The reconnect resync reads each voice channel's occupants into the store.
provideRealtimeLinks({
  setVoiceChannelParticipants: (channelId, participants) => {
    const userIds = parseRecord(userIdsSchema, participants, 'voice participant list');
    if (userIds) store().setVoiceChannelParticipants(channelId, userIds);
  },
});
