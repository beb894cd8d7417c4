// Direct messages: one-to-one and group conversations of up to five members. Only members
// reach a conversation; each message goes to every member's user room as "dm:new", and only
// its author deletes it (the realtime request "dm:message:delete" or DELETE), which every
// member hears as "dm:message_deleted" with the conversation's new last line.
import { randomUUID } from 'node:crypto';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import {
  MAX_DM_MEMBERS,
  channelsOf,
  dmMessagePage,
  dmState,
  groupChannel,
  isDmMember,
  oneToOne,
  removeDmMessage,
} from '../lib/dms.mjs';
import { requireUser } from '../lib/guard.mjs';
import { emitToUsers, onClientEvent } from '../lib/realtime.mjs';
import { bad, objectBody, textField } from '../lib/validate.mjs';
import { checkedAttachments } from './messages.mjs';

const MAX_MESSAGE = 4000;
const DEFAULT_PAGE = 50;
const MAX_PAGE = 100;

function pageLimit(value) {
  if (value === undefined) return DEFAULT_PAGE;
  const limit = Number.parseInt(String(value), 10);
  if (!Number.isInteger(limit) || limit < 1) bad('limit must be a whole number from 1');
  return Math.min(limit, MAX_PAGE);
}

export default async function dms(app, { state }) {
  const area = dmState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const memberRecord = (userId) => {
    const user = state.users.get(userId);
    return {
      userId,
      username: user?.username ?? 'unknown',
      displayName: user?.displayName ?? null,
      avatarUrl: user?.avatarUrl ?? null,
      activeAvatarDecoration: user?.activeAvatarDecoration ?? null,
      activeNameColor: user?.activeNameColor ?? null,
      activeNamePlate: user?.activeNamePlate ?? null,
      activeChatBubble: user?.activeChatBubble ?? null,
    };
  };
  const channelRecord = (channel) => {
    const { memberIds, ...rest } = channel;
    return { ...rest, members: memberIds.map(memberRecord) };
  };
  /** The conversation of the route, for its members only; others learn nothing of it. */
  const ownChannel = (request, user) => {
    const channel = area.channels.get(request.params.dmChannelId);
    if (!channel || !isDmMember(state, channel.id, user.id)) fail(404, 'Channel not found', 'NOT_FOUND');
    return channel;
  };
  const otherUser = (userId, user) => {
    if (typeof userId !== 'string' || userId === '') bad('A user id is required');
    if (userId === user.id) bad('A direct message needs another user');
    if (!state.users.has(userId)) fail(404, 'User not found', 'NOT_FOUND');
    return userId;
  };
  const deleteMessage = (channel, messageId, userId) => {
    const message = area.messages.get(channel.id)?.find((m) => m.id === messageId);
    if (!message) return 'missing';
    if (message.userId !== userId) return 'forbidden';
    removeDmMessage(state, channel, messageId);
    // Every member's open conversation, unread count and list line drop it.
    emitToUsers(state, channel.memberIds, 'dm:message_deleted', {
      dmChannelId: channel.id,
      messageId,
      lastMessage: channel.lastMessage,
    });
    return 'deleted';
  };

  app.get('/api/v1/dm', async (request) => {
    const { user } = requireUser(state, request);
    return channelsOf(state, user.id).map(channelRecord);
  });

  app.post('/api/v1/dm', async (request) => {
    const { user } = requireUser(state, request);
    const targetUserId = textField(objectBody(request), 'targetUserId', { required: true });
    return channelRecord(oneToOne(state, user.id, otherUser(targetUserId, user)));
  });

  app.post('/api/v1/dm/group', async (request, reply) => {
    const { user } = requireUser(state, request);
    const ids = objectBody(request).targetUserIds;
    if (!Array.isArray(ids) || ids.length === 0) bad('targetUserIds must be a list of user ids');
    const targets = [...new Set(ids.map((id) => otherUser(id, user)))];
    if (targets.length + 1 > MAX_DM_MEMBERS) bad(`A conversation holds at most ${MAX_DM_MEMBERS} members`);
    const channel = groupChannel(state, [user.id, ...targets]);
    const record = channelRecord(channel);
    emitToUsers(state, channel.memberIds, 'dm:channel_created', record);
    return reply.code(201).send(record);
  });

  app.post('/api/v1/dm/:dmChannelId/members', async (request) => {
    const { user } = requireUser(state, request);
    const channel = ownChannel(request, user);
    const targetUserId = otherUser(textField(objectBody(request), 'targetUserId', { required: true }), user);
    if (channel.memberIds.includes(targetUserId)) bad('That user is already a member');
    if (channel.memberIds.length >= MAX_DM_MEMBERS) bad(`A conversation holds at most ${MAX_DM_MEMBERS} members`);
    channel.memberIds.push(targetUserId);
    // A third member makes it a group for good; the pair's own conversation is made afresh.
    if (channel.memberIds.length > 2) channel.isGroup = true;
    channel.updatedAt = new Date().toISOString();
    const record = channelRecord(channel);
    const others = channel.memberIds.filter((id) => id !== targetUserId);
    emitToUsers(state, others, 'dm:member_added', { dmChannelId: channel.id, member: memberRecord(targetUserId) });
    // The new member had no such conversation: their list loads it again.
    emitToUsers(state, [targetUserId], 'dm:channel_created', record);
    return record;
  });

  // A member leaves a group (only oneself, only from a group): the others hear "dm:member_removed",
  // and so do the leaver's other sessions, whose lists drop the group.
  app.delete('/api/v1/dm/:dmChannelId/members/:userId', async (request, reply) => {
    const { user } = requireUser(state, request);
    const channel = ownChannel(request, user);
    if (request.params.userId !== user.id) fail(403, 'Only a member leaves a conversation', 'FORBIDDEN');
    if (!channel.isGroup) bad('Only a group can be left');
    const everyone = [...channel.memberIds];
    channel.memberIds = channel.memberIds.filter((id) => id !== user.id);
    channel.updatedAt = new Date().toISOString();
    emitToUsers(state, everyone, 'dm:member_removed', { dmChannelId: channel.id, userId: user.id });
    return reply.code(204).send();
  });

  app.post('/api/v1/dm/:dmChannelId/read', async (request) => {
    ownChannel(request, requireUser(state, request).user);
    return { ok: true };
  });

  app.get('/api/v1/dm/:dmChannelId/messages', async (request) => {
    const channel = ownChannel(request, requireUser(state, request).user);
    const page = dmMessagePage(state, channel.id, { limit: pageLimit(request.query.limit), cursor: request.query.cursor });
    if (!page) bad('cursor is not one this server gave');
    return page;
  });

  app.post('/api/v1/dm/:dmChannelId/messages', async (request, reply) => {
    const { user } = requireUser(state, request);
    const channel = ownChannel(request, user);
    const body = objectBody(request);
    const content = textField(body, 'content', { max: MAX_MESSAGE }) ?? '';
    const attachments = checkedAttachments(body);
    if (content === '' && attachments.length === 0) bad('A message needs text or an attachment');
    const { username, displayName, avatarUrl } = memberRecord(user.id);
    const message = {
      id: `msg-${randomUUID()}`,
      dmChannelId: channel.id,
      content,
      attachments,
      userId: user.id,
      user: { id: user.id, username, displayName, avatarUrl },
      createdAt: new Date().toISOString(),
    };
    area.messages.get(channel.id).push(message);
    channel.lastMessage = { content, createdAt: message.createdAt };
    channel.updatedAt = message.createdAt;
    emitToUsers(state, channel.memberIds, 'dm:new', { dmChannelId: channel.id, message });
    return reply.code(201).send(message);
  });

  app.delete('/api/v1/dm/:dmChannelId/messages/:messageId', async (request, reply) => {
    const { user } = requireUser(state, request);
    const outcome = deleteMessage(ownChannel(request, user), request.params.messageId, user.id);
    if (outcome === 'missing') fail(404, 'Message not found', 'NOT_FOUND');
    if (outcome === 'forbidden') fail(403, 'Only the author deletes a message', 'FORBIDDEN');
    return reply.code(204).send();
  });

  // The realtime delete: the author's request, silently refused for anyone else.
  onClientEvent(state, 'dm:message:delete', (userId, payload) => {
    const channel = typeof payload?.channelId === 'string' ? area.channels.get(payload.channelId) : undefined;
    if (!channel || !channel.memberIds.includes(userId) || typeof payload.messageId !== 'string') return;
    deleteMessage(channel, payload.messageId, userId);
  });
}
