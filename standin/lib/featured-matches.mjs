// The matches users feature on their profile board: at most three each, with
// exactly the fields of a match row.
import { randomUUID } from 'node:crypto';
import { fail } from './errors.mjs';
import { onReset } from './testing.mjs';

export const MAX_FEATURED_MATCHES = 3;

const FIELDS = {
  matchId: 'string',
  champion: 'string',
  championIcon: 'string',
  kills: 'number',
  deaths: 'number',
  assists: 'number',
  cs: 'number',
  duration: 'number',
  win: 'boolean',
  gameMode: 'string',
  timestamp: 'number',
};

function featuredState(state) {
  if (!state.featuredMatches) {
    state.featuredMatches = new Map();
    onReset(state, () => state.featuredMatches.clear());
  }
  return state.featuredMatches;
}

export const featuredMatchesOf = (state, userId) => featuredState(state).get(userId) ?? [];

/** Adds a match to the user's board; refuses a fourth, a repeat and a malformed record. */
export function addFeaturedMatch(state, userId, body) {
  const input = body && typeof body === 'object' ? body : {};
  const keys = Object.keys(input);
  const wrong = Object.entries(FIELDS).find(([key, type]) => typeof input[key] !== type);
  if (wrong || keys.some((key) => !(key in FIELDS))) {
    fail(400, `Expected exactly the fields ${Object.keys(FIELDS).join(', ')}`, 'BAD_REQUEST');
  }
  const list = featuredMatchesOf(state, userId);
  if (list.some((m) => m.matchId === input.matchId)) fail(409, 'Match already featured', 'ALREADY_FEATURED');
  if (list.length >= MAX_FEATURED_MATCHES) {
    fail(400, `You can feature at most ${MAX_FEATURED_MATCHES} matches`, 'FEATURED_LIMIT');
  }
  const record = { id: `fm-${randomUUID()}`, ...Object.fromEntries(Object.keys(FIELDS).map((k) => [k, input[k]])) };
  featuredState(state).set(userId, [...list, record]);
  return record;
}

export function removeFeaturedMatch(state, userId, matchId) {
  const list = featuredMatchesOf(state, userId);
  if (!list.some((m) => m.matchId === matchId)) fail(404, 'Match not featured', 'NOT_FOUND');
  featuredState(state).set(
    userId,
    list.filter((m) => m.matchId !== matchId),
  );
}
