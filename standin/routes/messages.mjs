// Channel messages: pages newest first, sending, editing and deleting one's own
// messages, reactions, pins, search and link previews. Every call needs a member
// of the channel's server; sending needs "send_messages" (and "attach_files" for
// files), reacting "use_reactions", pinning "manage_messages". Each change goes
// to the channel's room, the acting user's own connections included.
//
// Test-only controls: seed many messages at once, set a channel's slow mode, and
// send a burst of messages at a steady rate.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { linkPreviewFor } from '../lib/linkPreviews.mjs';
import {
  DEFAULT_PAGE,
  MAX_MESSAGE,
  MAX_PAGE,
  addMessage,
  emitToChannel,
  findMessage,
  messagePage,
  messageState,
  postToChannel,
  publicMessage,
  removeMessage,
} from '../lib/messages.mjs';
import { channelServer, hasRight, isMember, serverState } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';
import { bad, has, listField, objectBody, textField } from '../lib/validate.mjs';

const MAX_ATTACHMENTS = 10;
const SEARCH_RESULTS = 25;

/** An attachment as the client sends it: an uploaded file's address, name, size and type. */
function checkedAttachment(item) {
  const url = textField(item, 'url', { required: true, max: 2048 });
  if (!/^https?:\/\//i.test(url) && !url.startsWith('/')) bad('attachments: url must be a web address or a media path');
  const name = textField(item, 'name', { required: true, max: 255 });
  const size = item.size;
  if (!Number.isInteger(size) || size < 0) bad('attachments: size must be a whole number of bytes');
  const mimeType = has(item, 'mimeType') && item.mimeType !== null ? textField(item, 'mimeType', { max: 255 }) : undefined;
  return { url, name, size, ...(mimeType ? { mimeType } : {}) };
}

export function checkedAttachments(body) {
  const list = listField(body, 'attachments') ?? [];
  if (list.length > MAX_ATTACHMENTS) bad(`attachments: at most ${MAX_ATTACHMENTS} files`);
  return list.map(checkedAttachment);
}

function pageLimit(value) {
  if (value === undefined) return DEFAULT_PAGE;
  const limit = Number.parseInt(String(value), 10);
  if (!Number.isInteger(limit) || limit < 1) bad('limit must be a whole number from 1');
  return Math.min(limit, MAX_PAGE);
}

export default async function messages(app, { state }) {
  const area = messageState(state);
  const servers = serverState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  /** The channel of the path and its server, for a member of it who holds `right`. */
  const channelFor = (user, channelId, right) => {
    const channel = servers.channels.get(channelId);
    const server = channelServer(state, channelId);
    if (!channel || !server || !isMember(state, server.id, user.id)) fail(404, 'Channel not found', 'NOT_FOUND');
    if (right && !hasRight(state, server.id, user.id, right)) fail(403, `Missing permission: ${right}`, 'FORBIDDEN');
    return { channel, server };
  };
  /** The message of the path, for a member of its channel's server who holds `right`. */
  const messageFor = (user, messageId, right) => {
    const message = findMessage(state, messageId);
    if (!message) fail(404, 'Message not found', 'NOT_FOUND');
    channelFor(user, message.channelId, right);
    return message;
  };
  const ownMessage = (user, messageId) => {
    const message = messageFor(user, messageId);
    if (message.userId !== user.id) fail(403, 'Only the author may change this message', 'FORBIDDEN');
    return message;
  };

  app.get('/api/v1/channels/:channelId/messages', async (request) => {
    const { user } = requireUser(state, request);
    const { channel } = channelFor(user, request.params.channelId, 'read_messages');
    const limit = pageLimit(request.query.limit);
    const page = messagePage(state, channel.id, { limit, cursor: request.query.cursor });
    if (!page) bad('cursor is not one this server gave');
    return page;
  });

  app.post('/api/v1/channels/:channelId/messages', async (request, reply) => {
    const { user } = requireUser(state, request);
    const { channel, server } = channelFor(user, request.params.channelId, 'send_messages');
    const body = objectBody(request);
    const content = textField(body, 'content', { max: MAX_MESSAGE }) ?? '';
    const attachments = checkedAttachments(body);
    if (attachments.length > 0 && !hasRight(state, server.id, user.id, 'attach_files')) {
      fail(403, 'Missing permission: attach_files', 'FORBIDDEN');
    }
    if (content === '' && attachments.length === 0) bad('A message needs text or an attachment');
    const replyToId = textField(body, 'replyToId', { nullable: true });
    const replyTo = replyToId ? findMessage(state, replyToId) : null;
    if (replyToId && (!replyTo || replyTo.channelId !== channel.id)) bad('replyToId names no message of this channel');
    const message = postToChannel(state, channel.id, user, { content, attachments, replyTo });
    return reply.code(201).send(message);
  });

  app.patch('/api/v1/channels/messages/:messageId', async (request) => {
    const { user } = requireUser(state, request);
    const message = ownMessage(user, request.params.messageId);
    const content = textField(objectBody(request), 'content', { required: true, max: MAX_MESSAGE });
    message.content = content;
    message.editedAt = new Date().toISOString();
    const record = publicMessage(message);
    emitToChannel(state, message.channelId, 'message:edited', { channelId: message.channelId, message: record });
    return record;
  });

  app.delete('/api/v1/channels/messages/:messageId', async (request) => {
    const { user } = requireUser(state, request);
    const message = ownMessage(user, request.params.messageId);
    removeMessage(state, message);
    emitToChannel(state, message.channelId, 'message:deleted', { channelId: message.channelId, messageId: message.id });
    return { ok: true };
  });

  // Reactions: the emoji is one path segment; the answer and the event carry the whole map.
  const react = (request, add) => {
    const { user } = requireUser(state, request);
    const message = messageFor(user, request.params.messageId, 'use_reactions');
    const emoji = String(request.params.emoji ?? '');
    if (emoji === '' || emoji.length > 32) bad('Not an emoji');
    const users = message.reactions[emoji] ?? [];
    if (add && !users.includes(user.id)) message.reactions[emoji] = [...users, user.id];
    if (!add && users.includes(user.id)) {
      const left = users.filter((id) => id !== user.id);
      if (left.length > 0) message.reactions[emoji] = left;
      else delete message.reactions[emoji];
    }
    const payload = { channelId: message.channelId, messageId: message.id, reactions: message.reactions };
    emitToChannel(state, message.channelId, 'message:reaction', payload);
    return { reactions: message.reactions };
  };
  app.post('/api/v1/channels/messages/:messageId/reactions/:emoji', async (request) => react(request, true));
  app.delete('/api/v1/channels/messages/:messageId/reactions/:emoji', async (request) => react(request, false));

  app.get('/api/v1/channels/:channelId/messages/search', async (request) => {
    const { user } = requireUser(state, request);
    const { channel } = channelFor(user, request.params.channelId, 'read_messages');
    const q = String(request.query.q ?? '').trim().toLowerCase();
    if (q === '') return [];
    return (area.byChannel.get(channel.id) ?? [])
      .filter((m) => m.content.toLowerCase().includes(q))
      .reverse()
      .slice(0, SEARCH_RESULTS)
      .map(publicMessage);
  });

  app.post('/api/v1/chat/messages/:messageId/pin', async (request) => {
    const { user } = requireUser(state, request);
    const message = messageFor(user, request.params.messageId, 'manage_messages');
    message.isPinned = true;
    message.pinnedAt = new Date().toISOString();
    message.pinnedById = user.id;
    const pin = { id: message.id, pinnedAt: message.pinnedAt, pinnedById: message.pinnedById };
    emitToChannel(state, message.channelId, 'message:pinned', { channelId: message.channelId, message: pin });
    return { pinnedAt: message.pinnedAt, pinnedById: message.pinnedById };
  });

  app.delete('/api/v1/chat/messages/:messageId/pin', async (request) => {
    const { user } = requireUser(state, request);
    const message = messageFor(user, request.params.messageId, 'manage_messages');
    Object.assign(message, { isPinned: false, pinnedAt: null, pinnedById: null });
    emitToChannel(state, message.channelId, 'message:unpinned', { channelId: message.channelId, message: { id: message.id } });
    return { ok: true };
  });

  app.get('/api/v1/chat/channels/:channelId/pins', async (request) => {
    const { user } = requireUser(state, request);
    const { channel } = channelFor(user, request.params.channelId, 'read_messages');
    return (area.byChannel.get(channel.id) ?? [])
      .filter((m) => m.isPinned)
      .sort((a, b) => Date.parse(b.pinnedAt) - Date.parse(a.pinnedAt))
      .map(publicMessage);
  });

  // Previews come from the stand-in's own table; no address is ever fetched.
  app.get('/api/v1/channels/link-preview', async (request) => {
    requireUser(state, request);
    const url = String(request.query.url ?? '');
    if (url === '') bad('url is required');
    return linkPreviewFor(url, `http://${request.headers.host}`) ?? {};
  });

  if (!testRoutesEnabled()) return;

  const author = (email) => {
    const user = findUserByEmail(state, email ?? 'mira@brivan.test');
    if (!user) fail(404, 'No such user', 'NOT_FOUND');
    return user;
  };
  const knownChannel = (channelId) => {
    if (!servers.channels.has(channelId)) fail(404, 'Channel not found', 'NOT_FOUND');
    return channelId;
  };

  // Body: `channelId`, `count`, optional `email` (the author, else mira) and `spacingMs`
  // (the gap between the messages' times, 60 s by default, the newest now). No events.
  app.post('/__test/messages/seed', async (request) => {
    const body = objectBody(request);
    const channelId = knownChannel(body.channelId);
    const user = author(body.email);
    const count = Math.min(Math.max(Number.parseInt(body.count, 10) || 0, 0), 50_000);
    const spacing = Number.isFinite(body.spacingMs) ? body.spacingMs : 60_000;
    const now = Date.now();
    for (let i = 0; i < count; i += 1) {
      addMessage(state, channelId, user, {
        content: `${body.prefix ?? 'Message'} ${i + 1}`,
        createdAt: new Date(now - (count - 1 - i) * spacing).toISOString(),
      });
    }
    return { channelId, count: (area.byChannel.get(channelId) ?? []).length };
  });

  // Body: `channelId`, `seconds` (0 switches slow mode off).
  app.post('/__test/channels/slowmode', async (request) => {
    const body = objectBody(request);
    const channelId = knownChannel(body.channelId);
    const seconds = Math.max(0, Number.parseInt(body.seconds, 10) || 0);
    if (seconds === 0) area.slowMode.delete(channelId);
    else area.slowMode.set(channelId, seconds);
    return { channelId, seconds };
  });

  // Body: `channelId`, `count`, `perSecond`, optional `email`. Posts the messages at that rate,
  // each as "message:new" to the room, and answers when the last one is out.
  app.post('/__test/messages/burst', async (request) => {
    const body = objectBody(request);
    const channelId = knownChannel(body.channelId);
    const user = author(body.email);
    const count = Math.min(Math.max(Number.parseInt(body.count, 10) || 0, 0), 10_000);
    const perSecond = Math.min(Math.max(Number(body.perSecond) || 100, 1), 1000);
    const started = Date.now();
    for (let i = 0; i < count; i += 1) {
      const due = started + (i * 1000) / perSecond;
      const wait = due - Date.now();
      if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
      const message = publicMessage(addMessage(state, channelId, user, { content: `Burst ${i + 1}` }));
      emitToChannel(state, channelId, 'message:new', { channelId, message });
    }
    return { channelId, sent: count, ms: Date.now() - started };
  });

  app.get('/__test/messages', async (request) => {
    const channelId = knownChannel(request.query.channelId);
    return (area.byChannel.get(channelId) ?? []).map(publicMessage);
  });
}
