// The custom emoji of servers (as many as the owner's plan allows), each a picture on the
// content host. Emptied by the reset; a deleted server drops its emoji.
import { randomUUID } from 'node:crypto';
import { onReset } from './testing.mjs';
import { uploadState } from './uploads.mjs';

export const EMOJI_TYPES = ['image/png', 'image/gif', 'image/jpeg', 'image/webp'];
export const MAX_EMOJI_BYTES = 1024 * 1024;
export const MAX_EMOJI_NAME = 64;

export function emojiState(state) {
  if (!state.emojiArea) {
    state.emojiArea = { emojis: new Map() }; // serverId -> [{ id, name, imageUrl, createdBy }]
    onReset(state, () => state.emojiArea.emojis.clear());
  }
  return state.emojiArea;
}

export const serverEmojis = (state, serverId) => emojiState(state).emojis.get(serverId) ?? [];

/** Keeps the picture on the content host and answers its media path. */
export function storeEmojiImage(state, { type, bytes }) {
  const key = `emojis/${randomUUID()}`;
  uploadState(state).files.set(key, { type, bytes });
  return `/storage/uploads/${key}`;
}

export function addEmoji(state, serverId, emoji) {
  const area = emojiState(state);
  area.emojis.set(serverId, [...serverEmojis(state, serverId), emoji]);
}

export function removeEmoji(state, serverId, emojiId) {
  const area = emojiState(state);
  area.emojis.set(
    serverId,
    serverEmojis(state, serverId).filter((e) => e.id !== emojiId),
  );
}

export const dropServerEmojis = (state, serverId) => emojiState(state).emojis.delete(serverId);
