// Direct messages: the one-to-one channel with a user, and sending into a channel
// one belongs to. Each message goes to every member as "dm:new".
import { randomUUID } from 'node:crypto';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { dmState, isDmMember, oneToOne } from '../lib/dms.mjs';
import { requireUser } from '../lib/guard.mjs';
import { emitToUsers } from '../lib/realtime.mjs';
import { bad, objectBody, textField } from '../lib/validate.mjs';

const MAX_MESSAGE = 4000;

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

  app.post('/api/v1/dm', async (request) => {
    const { user } = requireUser(state, request);
    const targetUserId = textField(objectBody(request), 'targetUserId', { required: true });
    if (targetUserId === user.id) bad('A direct message needs another user');
    if (!state.users.has(targetUserId)) fail(404, 'User not found', 'NOT_FOUND');
    return channelRecord(oneToOne(state, user.id, targetUserId));
  });

  app.post('/api/v1/dm/:dmChannelId/messages', async (request, reply) => {
    const { user } = requireUser(state, request);
    const channel = area.channels.get(request.params.dmChannelId);
    if (!channel || !isDmMember(state, channel.id, user.id)) fail(404, 'Channel not found', 'NOT_FOUND');
    const body = objectBody(request);
    const content = textField(body, 'content', { max: MAX_MESSAGE }) ?? '';
    const attachments = body.attachments ?? [];
    if (!Array.isArray(attachments)) bad('attachments must be a list');
    if (content === '' && attachments.length === 0) bad('A message needs text or an attachment');
    const { id, username, displayName, avatarUrl } = { id: user.id, ...memberRecord(user.id) };
    const message = {
      id: `msg-${randomUUID()}`,
      dmChannelId: channel.id,
      content,
      attachments,
      userId: user.id,
      user: { id, username, displayName, avatarUrl },
      createdAt: new Date().toISOString(),
    };
    area.messages.get(channel.id).push(message);
    channel.lastMessage = { content, createdAt: message.createdAt };
    channel.updatedAt = message.createdAt;
    emitToUsers(state, channel.memberIds, 'dm:new', { dmChannelId: channel.id, message });
    return reply.code(201).send(message);
  });
}
