// Direct-message channels and their messages, kept in memory.
import { randomUUID } from 'node:crypto';
import { onReset } from './testing.mjs';

export function dmState(state) {
  if (!state.dmArea) {
    state.dmArea = { channels: new Map(), messages: new Map() }; // id -> channel; id -> messages
    onReset(state, () => {
      state.dmArea.channels.clear();
      state.dmArea.messages.clear();
    });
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
