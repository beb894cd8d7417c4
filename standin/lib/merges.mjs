// Voice merges: two voice rooms of different servers joined into one media room for a
// while. A merge is pending while the target room votes (until `expiresAt`), active once
// started, and gone once ended, rejected or expired.
import { randomUUID } from 'node:crypto';
import { onReset } from './testing.mjs';

export const MERGE_VOTE_MS = 30_000;
export const APPROVAL_SHARE = 0.66;

/** Accepts a room of `count` users needs (a room of nobody counts as one). */
export const votesNeeded = (count) => Math.ceil((count > 0 ? count : 1) * APPROVAL_SHARE);

function freshMerges() {
  return {
    merges: new Map(), // merge id → merge
    voteMs: MERGE_VOTE_MS, // a test may shorten the vote
  };
}

export function mergeState(state) {
  if (!state.mergeArea) {
    state.mergeArea = freshMerges();
    onReset(state, () => {
      for (const merge of state.mergeArea.merges.values()) clearTimeout(merge.timer);
      Object.assign(state.mergeArea, freshMerges());
    });
  }
  return state.mergeArea;
}

export const newMergeId = () => `m-${randomUUID()}`;
export const mergeRoomName = (mergeId) => `merge-${mergeId}`;

/** The pending or active merge a voice channel takes part in, if any. */
export function mergeOfChannel(state, channelId) {
  for (const merge of mergeState(state).merges.values()) {
    if (merge.sourceChannelId === channelId || merge.targetChannelId === channelId) return merge;
  }
  return null;
}

/** The active merge whose media room has this name. */
export function mergeOfRoom(state, room) {
  for (const merge of mergeState(state).merges.values()) {
    if (merge.status === 'ACTIVE' && merge.livekitRoom === room) return merge;
  }
  return null;
}

/** The tally of a pending merge: accepted, rejected, needed, and how it stands. */
export function tally(merge) {
  const votes = [...merge.votes.values()];
  const acceptCount = votes.filter((v) => v === 'ACCEPT').length;
  const rejectCount = votes.length - acceptCount;
  const totalNeeded = votesNeeded(merge.voters.length);
  let outcome = 'PENDING';
  if (acceptCount >= totalNeeded) outcome = 'ACCEPTED';
  else if (merge.voters.length - rejectCount < totalNeeded) outcome = 'REJECTED';
  return { acceptCount, rejectCount, totalNeeded, outcome };
}

/**
 * The media server saw someone join or leave a merged room: the merge's participants hear of it.
 * Answers whether the room was a merged one.
 */
export function announceMergedRoom(state, joined, room, identity, name, emit) {
  const merge = mergeOfRoom(state, room);
  if (!merge) return false;
  if (joined) emit(merge.participants, 'voice:merge:user_joined', { mergeId: merge.id, userId: identity, username: name });
  else emit(merge.participants, 'voice:merge:user_left', { mergeId: merge.id, userId: identity });
  return true;
}

/** The user is in an active merge that took them out of this channel's own media room. */
export function mergedAway(state, channelId, userId) {
  const merge = mergeOfChannel(state, channelId);
  return merge?.status === 'ACTIVE' && merge.homes.get(userId) === channelId;
}
