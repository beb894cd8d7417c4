// Channel messages, kept per channel in the order they were posted. Every
// message has a sequence number of its own; a page's cursor names the oldest
// message it holds, so deleting messages never shifts a later page.
//
// Also the slow-mode seconds of channels and the time each user last posted.
import { randomUUID } from 'node:crypto';
import { fail } from './errors.mjs';
import { emitToRoom, emitToUsers } from './realtime.mjs';
import { onReset } from './testing.mjs';

export const MAX_MESSAGE = 4000;
export const DEFAULT_PAGE = 50;
export const MAX_PAGE = 100;

function freshArea() {
  return {
    byChannel: new Map(), // channel id -> messages, oldest first
    byId: new Map(), // message id -> message
    slowMode: new Map(), // channel id -> seconds
    lastPost: new Map(), // "<channelId>:<userId>" -> epoch ms
    nextSeq: 1,
  };
}

export function messageState(state) {
  if (!state.messageArea) {
    state.messageArea = freshArea();
    onReset(state, () => Object.assign(state.messageArea, freshArea()));
  }
  return state.messageArea;
}

export const channelRoom = (channelId) => `channel:${channelId}`;

/** The author summary a message carries. */
export function authorOf(user) {
  return {
    id: user.id,
    username: user.username,
    displayName: user.displayName ?? null,
    avatarUrl: user.avatarUrl ?? null,
  };
}

// The record as the API answers it, without the internal sequence number.
export function publicMessage(message) {
  const { seq: _seq, ...rest } = message;
  return rest;
}

/** Stores a new message of `user` in the channel and answers it. */
export function addMessage(state, channelId, user, { content = '', type = null, attachments = [], replyTo = null, createdAt } = {}) {
  const area = messageState(state);
  const message = {
    seq: area.nextSeq++,
    id: `msg-${randomUUID()}`,
    channelId,
    userId: user.id,
    user: authorOf(user),
    content,
    type,
    attachments,
    reactions: {},
    replyTo: replyTo ? { id: replyTo.id, user: { username: replyTo.user.username }, content: replyTo.content } : null,
    isDeleted: false,
    editedAt: null,
    isPinned: false,
    pinnedAt: null,
    pinnedById: null,
    createdAt: createdAt ?? new Date().toISOString(),
  };
  if (!area.byChannel.has(channelId)) area.byChannel.set(channelId, []);
  area.byChannel.get(channelId).push(message);
  area.byId.set(message.id, message);
  return message;
}

export const findMessage = (state, messageId) => messageState(state).byId.get(messageId);

export function removeMessage(state, message) {
  const area = messageState(state);
  area.byId.delete(message.id);
  const list = area.byChannel.get(message.channelId) ?? [];
  const at = list.indexOf(message);
  if (at >= 0) list.splice(at, 1);
}

const encodeCursor = (seq) => Buffer.from(`seq:${seq}`).toString('base64url');
function decodeCursor(cursor) {
  const match = /^seq:(\d+)$/.exec(Buffer.from(String(cursor), 'base64url').toString('utf8'));
  return match ? Number(match[1]) : null;
}

/**
 * A page of the channel's messages, newest first: the newest `limit` ones, or those older than
 * the cursor. A cursor that does not decode answers null.
 */
export function messagePage(state, channelId, { limit = DEFAULT_PAGE, cursor } = {}) {
  const list = messageState(state).byChannel.get(channelId) ?? [];
  let end = list.length;
  if (cursor !== undefined) {
    const before = decodeCursor(cursor);
    if (before === null) return null;
    end = list.findIndex((m) => m.seq >= before);
    if (end < 0) end = list.length;
  }
  const start = Math.max(0, end - limit);
  const page = list.slice(start, end).reverse();
  const hasMore = start > 0;
  return {
    messages: page.map(publicMessage),
    nextCursor: hasMore && page.length > 0 ? encodeCursor(page[page.length - 1].seq) : null,
    hasMore,
  };
}

/** Sends a channel event to everyone in the channel's room, the sender's own connections too. */
export function emitToChannel(state, channelId, event, payload) {
  emitToRoom(state, channelRoom(channelId), event, payload);
}

/**
 * Seconds the user must still wait before posting in the channel (0 when they may post now).
 * Records nothing.
 */
export function slowModeWait(state, channelId, userId, now = Date.now()) {
  const area = messageState(state);
  const seconds = area.slowMode.get(channelId) ?? 0;
  const last = area.lastPost.get(`${channelId}:${userId}`);
  if (seconds <= 0 || last === undefined) return 0;
  return Math.max(0, Math.ceil((last + seconds * 1000 - now) / 1000));
}

export function notePost(state, channelId, userId, now = Date.now()) {
  messageState(state).lastPost.set(`${channelId}:${userId}`, now);
}

/**
 * Posts a message of `user` to the channel as every sender does: refused while the user's
 * slow-mode wait runs (their connections learn how long), then stored, the wait started, and
 * "message:new" sent to the channel's room. Answers the message as the API shows it.
 */
export function postToChannel(state, channelId, user, fields) {
  const wait = slowModeWait(state, channelId, user.id);
  if (wait > 0) {
    emitToUsers(state, [user.id], 'message:slowmode', { remainingSeconds: wait });
    fail(429, `Slow mode: wait ${wait} seconds`, 'SLOW_MODE');
  }
  const message = publicMessage(addMessage(state, channelId, user, fields));
  notePost(state, channelId, user.id);
  const seconds = messageState(state).slowMode.get(channelId) ?? 0;
  if (seconds > 0) emitToUsers(state, [user.id], 'message:slowmode', { remainingSeconds: seconds });
  emitToChannel(state, channelId, 'message:new', { channelId, message });
  return message;
}
