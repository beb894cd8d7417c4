// Direct-message channels and their messages, kept in memory.
import { randomUUID } from 'node:crypto';
import { DEMO_USERS } from './state.mjs';
import { onReset } from './testing.mjs';

const DEMO_DM_ID = 'dm-demo';
const DEMO_LINES = [
  [1, 'Selam! Akşam bir maç atalım mı?'],
  [0, 'Olur, 21:00 gibi sunucuda buluşalım.'],
];

// The demo accounts' conversation: two lines, an hour ago.
function seedDemoConversation(state) {
  const area = state.dmArea;
  const memberIds = DEMO_USERS.map((u) => u.id);
  const start = Date.now() - 60 * 60 * 1000;
  const messages = DEMO_LINES.map(([from, content], i) => {
    const user = DEMO_USERS[from];
    return {
      id: `msg-demo-${i + 1}`,
      dmChannelId: DEMO_DM_ID,
      content,
      attachments: [],
      userId: user.id,
      user: { id: user.id, username: user.username, displayName: user.displayName, avatarUrl: null },
      createdAt: new Date(start + i * 60 * 1000).toISOString(),
    };
  });
  const last = messages[messages.length - 1];
  area.channels.set(DEMO_DM_ID, {
    id: DEMO_DM_ID,
    memberIds,
    createdAt: messages[0].createdAt,
    updatedAt: last.createdAt,
    lastMessage: { content: last.content, createdAt: last.createdAt },
  });
  area.messages.set(DEMO_DM_ID, messages);
}

export function dmState(state) {
  if (!state.dmArea) {
    state.dmArea = { channels: new Map(), messages: new Map() }; // id -> channel; id -> messages
    const seed = () => {
      state.dmArea.channels.clear();
      state.dmArea.messages.clear();
      seedDemoConversation(state);
    };
    seed();
    onReset(state, seed);
  }
  return state.dmArea;
}

export const isDmMember = (state, dmChannelId, userId) =>
  dmState(state).channels.get(dmChannelId)?.memberIds.includes(userId) ?? false;

/** The one-to-one channel of two users, made when there is none. */
export function oneToOne(state, a, b) {
  const area = dmState(state);
  for (const channel of area.channels.values()) {
    // A group that shrank to two stays a group: it is never taken for the pair's own conversation.
    if (!channel.isGroup && channel.memberIds.length === 2 && channel.memberIds.includes(a) && channel.memberIds.includes(b))
      return channel;
  }
  const now = new Date().toISOString();
  const channel = { id: `dm-${randomUUID()}`, memberIds: [a, b], createdAt: now, updatedAt: now, lastMessage: null };
  area.channels.set(channel.id, channel);
  area.messages.set(channel.id, []);
  return channel;
}

/** A new channel of several users (a group conversation). */
export function groupChannel(state, memberIds) {
  const area = dmState(state);
  const now = new Date().toISOString();
  const channel = {
    id: `dm-${randomUUID()}`,
    memberIds: [...new Set(memberIds)],
    isGroup: true,
    createdAt: now,
    updatedAt: now,
    lastMessage: null,
  };
  area.channels.set(channel.id, channel);
  area.messages.set(channel.id, []);
  return channel;
}

/** The most members a conversation holds, the user included. */
export const MAX_DM_MEMBERS = 5;

/** The channels a user belongs to. */
export const channelsOf = (state, userId) =>
  [...dmState(state).channels.values()].filter((channel) => channel.memberIds.includes(userId));

const encodeCursor = (id) => Buffer.from(`dm:${id}`).toString('base64url');
const decodeCursor = (cursor) => {
  const match = /^dm:(.+)$/.exec(Buffer.from(String(cursor), 'base64url').toString('utf8'));
  return match ? match[1] : null;
};

/**
 * A page of a channel's messages, newest first: the newest `limit` ones, or those older than the
 * message the cursor names. A cursor this server did not give answers null.
 */
export function dmMessagePage(state, dmChannelId, { limit, cursor }) {
  const list = dmState(state).messages.get(dmChannelId) ?? [];
  let end = list.length;
  if (cursor !== undefined) {
    const id = decodeCursor(cursor);
    end = id === null ? -1 : list.findIndex((m) => m.id === id);
    if (end < 0) return null;
  }
  const start = Math.max(0, end - limit);
  const page = list.slice(start, end).reverse();
  const hasMore = start > 0;
  return {
    messages: page,
    nextCursor: hasMore && page.length > 0 ? encodeCursor(page[page.length - 1].id) : null,
    hasMore,
  };
}

/** Removes one of the channel's messages; the newest remaining one becomes the last line. */
export function removeDmMessage(state, channel, messageId) {
  const list = dmState(state).messages.get(channel.id) ?? [];
  const at = list.findIndex((m) => m.id === messageId);
  if (at < 0) return;
  list.splice(at, 1);
  const last = list[list.length - 1];
  channel.lastMessage = last ? { content: last.content, createdAt: last.createdAt } : null;
}
