// The content host's files: what users uploaded (kept in memory until the
// reset), the fixed pictures of the stand-in's own fixtures, and the upload
// limits with each user's volume of the day.
import { randomUUID } from 'node:crypto';
import { solidPng } from './pictures.mjs';
import { onReset } from './testing.mjs';

const MIB = 1024 * 1024;
// The free plan's limits: 5 MB a file, 50 MB a day.
export const DEFAULT_LIMITS = { maxSize: 5 * MIB, dailyLimit: 50 * MIB };

function fixtures() {
  return new Map([
    ['previews/news.png', { type: 'image/png', bytes: solidPng(64, 64, [108, 92, 231]) }],
    ['previews/guide.png', { type: 'image/png', bytes: solidPng(64, 64, [0, 184, 148]) }],
    ['previews/favicon.png', { type: 'image/png', bytes: solidPng(16, 16, [253, 203, 110]) }],
  ]);
}

export function uploadState(state) {
  if (!state.uploadArea) {
    state.uploadArea = {
      files: new Map(), // key under /uploads/ -> { type, bytes }
      fixtures: fixtures(),
      limits: { ...DEFAULT_LIMITS },
      usage: new Map(), // "<userId>:<day>" -> bytes
    };
    onReset(state, () => {
      const area = state.uploadArea;
      area.files.clear();
      area.usage.clear();
      area.limits = { ...DEFAULT_LIMITS };
    });
  }
  return state.uploadArea;
}

/** A stored file of the content host, or undefined. */
export function contentFile(state, key) {
  const area = uploadState(state);
  return area.files.get(key) ?? area.fixtures.get(key);
}

/** Adds a fixed file (a sticker, a GIF) that the reset keeps. */
export function addFixture(state, key, file) {
  uploadState(state).fixtures.set(key, file);
}

const day = (now) => new Date(now).toISOString().slice(0, 10);

export function usedToday(state, userId, now = Date.now()) {
  return uploadState(state).usage.get(`${userId}:${day(now)}`) ?? 0;
}

// A name that is safe as one path segment; the original name travels in the answer.
const keyName = (name) => name.replace(/[^A-Za-z0-9._-]+/g, '_').replace(/^\.+/, '').slice(-120) || 'file';

/** Stores an upload of the user and answers its key under /uploads/. */
export function storeUpload(state, userId, { name, type, bytes }, now = Date.now()) {
  const area = uploadState(state);
  const key = `${randomUUID()}/${keyName(name)}`;
  area.files.set(key, { type, bytes });
  const usageKey = `${userId}:${day(now)}`;
  area.usage.set(usageKey, (area.usage.get(usageKey) ?? 0) + bytes.length);
  return key;
}
