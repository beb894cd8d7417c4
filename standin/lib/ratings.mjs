// Ratings between the players of a match, and the behaviour score they add up to.
import { fail } from './errors.mjs';
import { RATING_CATEGORIES, cancelledText, matchmakingState } from './matchmaking.mjs';

export const DEFAULT_BEHAVIOR_SCORE = 100;

/** Stores a rating; a rater's second rating of the same player in a match replaces the first. */
export function ratePlayer(state, raterId, rating) {
  const area = matchmakingState(state);
  const match = area.matches.get(rating.matchId);
  if (!match || !match.playerIds.includes(raterId)) fail(403, 'Only players of the match can rate', 'FORBIDDEN');
  // A match someone left before everyone confirmed was never played.
  if (match.cancelledBy) fail(409, cancelledText(state, match, raterId), 'MATCH_CANCELLED');
  if (rating.targetId === raterId) fail(400, 'You cannot rate yourself', 'BAD_REQUEST');
  if (!match.playerIds.includes(rating.targetId)) fail(400, 'That player was not in the match', 'BAD_REQUEST');
  const stored = { ...rating, raterId, createdAt: new Date().toISOString() };
  area.ratings.set(`${rating.matchId}|${raterId}|${rating.targetId}`, stored);
  const target = state.users.get(rating.targetId);
  if (target) target.behaviorScore = behaviorScore(state, rating.targetId).behaviorScore;
  return stored;
}

export const ratingsOf = (state, filter = () => true) => [...matchmakingState(state).ratings.values()].filter(filter);

/**
 * A user's behaviour score: the mean of every score others gave them, on a scale to 100; 100
 * before anyone rated them.
 */
export function behaviorScore(state, userId) {
  const received = ratingsOf(state, (r) => r.targetId === userId);
  const averages = {};
  for (const category of RATING_CATEGORIES) {
    averages[category] = received.length
      ? Math.round((received.reduce((sum, r) => sum + r[category], 0) / received.length) * 100) / 100
      : null;
  }
  const scores = received.flatMap((r) => RATING_CATEGORIES.map((c) => r[c]));
  const behavior = scores.length
    ? Math.round((scores.reduce((a, b) => a + b, 0) / scores.length / 5) * 100)
    : DEFAULT_BEHAVIOR_SCORE;
  return { userId, behaviorScore: behavior, ratingCount: received.length, averages };
}
