// Friendships between users. The friends list reads them; the test controls make
// two users friends. Friends see each other's presence.
import { addPresenceAudience } from './realtime.mjs';
import { DEMO_USERS } from './state.mjs';
import { onReset } from './testing.mjs';

const pairKey = (a, b) => [a, b].sort().join('|');

export function friendState(state) {
  if (!state.friendArea) {
    state.friendArea = { pairs: new Map() }; // pair key -> { id, userIds, createdAt }
    // The demo accounts are friends from the start, and again after every reset.
    const seed = () => {
      state.friendArea.pairs.clear();
      makeFriends(state, DEMO_USERS[0].id, DEMO_USERS[1].id);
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

/** Makes two users friends; answers the friendship. */
export function makeFriends(state, a, b) {
  const pairs = friendState(state).pairs;
  const key = pairKey(a, b);
  if (!pairs.has(key)) {
    pairs.set(key, { id: `f-${key}`, userIds: [a, b], createdAt: new Date().toISOString() });
  }
  return pairs.get(key);
}
