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
    if (channel.memberIds.length === 2 && channel.memberIds.includes(a) && channel.memberIds.includes(b)) return channel;
  }
  const now = new Date().toISOString();
  const channel = { id: `dm-${randomUUID()}`, memberIds: [a, b], createdAt: now, updatedAt: now, lastMessage: null };
  area.channels.set(channel.id, channel);
  area.messages.set(channel.id, []);
  return channel;
}
