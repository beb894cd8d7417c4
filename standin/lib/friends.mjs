// Friendships and friend requests between users. The friends list reads them; the test
// controls make users friends. Friends see each other's presence.
import { randomUUID } from 'node:crypto';
import { addPresenceAudience } from './realtime.mjs';
import { DEMO_USERS, SEEDED_SINCE } from './state.mjs';
import { onReset } from './testing.mjs';

const pairKey = (a, b) => [a, b].sort().join('|');

// A seeded user who has asked the first demo account for friendship; nobody signs in as them.
export const SEEDED_REQUESTER = { id: 'u-kaan', username: 'kaan', email: 'kaan@brivan.test', displayName: 'Kaan' };

export function friendState(state) {
  if (!state.friendArea) {
    state.friendArea = {
      pairs: new Map(), // pair key -> { id, userIds, createdAt }
      requests: new Map(), // id -> { id, requesterId, addresseeId, status, createdAt }
    };
    // The demo accounts are friends from the start, and someone has asked demo; again after every reset.
    const seed = () => {
      state.friendArea.pairs.clear();
      state.friendArea.requests.clear();
      makeFriends(state, DEMO_USERS[0].id, DEMO_USERS[1].id);
      if (!state.users.has(SEEDED_REQUESTER.id)) {
        state.users.set(SEEDED_REQUESTER.id, { ...SEEDED_REQUESTER, createdAt: SEEDED_SINCE });
      }
      addRequest(state, SEEDED_REQUESTER.id, DEMO_USERS[0].id, new Date(Date.now() - 30 * 60 * 1000));
    };
    seed();
    onReset(state, seed);
    addPresenceAudience(state, (userId) => friendsOf(state, userId));
  }
  return state.friendArea;
}

export const areFriends = (state, a, b) => friendState(state).pairs.has(pairKey(a, b));

/** The ids of a user's friends. */
export function friendsOf(state, userId) {
  return [...friendState(state).pairs.values()]
    .filter((pair) => pair.userIds.includes(userId))
    .map((pair) => pair.userIds.find((id) => id !== userId));
}

/** The friendship of two users, if they are friends. */
export const friendshipOf = (state, a, b) => friendState(state).pairs.get(pairKey(a, b));

/** Makes two users friends (any request between them is settled); answers the friendship. */
export function makeFriends(state, a, b) {
  const area = friendState(state);
  const key = pairKey(a, b);
  if (!area.pairs.has(key)) {
    area.pairs.set(key, { id: `f-${key}`, userIds: [a, b], createdAt: new Date().toISOString() });
  }
  for (const request of [...area.requests.values()]) {
    if (pairKey(request.requesterId, request.addresseeId) === key) area.requests.delete(request.id);
  }
  return area.pairs.get(key);
}

/** Ends a friendship; answers whether there was one. */
export const endFriendship = (state, a, b) => friendState(state).pairs.delete(pairKey(a, b));

/** The pending request between two users, either way round. */
export function requestBetween(state, a, b) {
  const key = pairKey(a, b);
  for (const request of friendState(state).requests.values()) {
    if (pairKey(request.requesterId, request.addresseeId) === key) return request;
  }
  return undefined;
}

/** Records a pending request; answers it. */
export function addRequest(state, requesterId, addresseeId, at = new Date()) {
  const request = {
    id: `fr-${randomUUID()}`,
    requesterId,
    addresseeId,
    status: 'PENDING',
    createdAt: at.toISOString(),
  };
  friendState(state).requests.set(request.id, request);
  return request;
}

/** The pending requests a user sent or received, newest first. */
export function requestsOf(state, userId) {
  return [...friendState(state).requests.values()]
    .filter((r) => r.requesterId === userId || r.addresseeId === userId)
    .sort((a, b) => b.createdAt.localeCompare(a.createdAt));
}
