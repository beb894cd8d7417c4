// The content host's files: what users uploaded (kept in memory until the
// reset), the fixed pictures of the stand-in's own fixtures, and each user's
// upload volume of the day and of the month (the plan bounds both).
import { randomUUID } from 'node:crypto';
import { solidPng } from './pictures.mjs';
import { onReset } from './testing.mjs';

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
      usage: new Map(), // "<userId>:<day>" and "<userId>:<month>" -> bytes
    };
    onReset(state, () => {
      const area = state.uploadArea;
      area.files.clear();
      area.usage.clear();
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
const month = (now) => new Date(now).toISOString().slice(0, 7);

export const usedToday = (state, userId, now = Date.now()) =>
  uploadState(state).usage.get(`${userId}:${day(now)}`) ?? 0;

export const usedThisMonth = (state, userId, now = Date.now()) =>
  uploadState(state).usage.get(`${userId}:${month(now)}`) ?? 0;

/** Sets the user's volume of today and of this month (bytes; the test control). */
export function setUsage(state, userId, { today, thisMonth }, now = Date.now()) {
  const { usage } = uploadState(state);
  if (today !== undefined) usage.set(`${userId}:${day(now)}`, today);
  if (thisMonth !== undefined) usage.set(`${userId}:${month(now)}`, thisMonth);
}

// A name that is safe as one path segment; the original name travels in the answer.
const keyName = (name) => name.replace(/[^A-Za-z0-9._-]+/g, '_').replace(/^\.+/, '').slice(-120) || 'file';

/** Stores an upload of the user and answers its key under /uploads/. */
export function storeUpload(state, userId, { name, type, bytes }, now = Date.now()) {
  const area = uploadState(state);
  const key = `${randomUUID()}/${keyName(name)}`;
  area.files.set(key, { type, bytes });
  for (const usageKey of [`${userId}:${day(now)}`, `${userId}:${month(now)}`]) {
    area.usage.set(usageKey, (area.usage.get(usageKey) ?? 0) + bytes.length);
  }
  return key;
}
