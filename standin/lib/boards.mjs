// Board posts per channel, with one poll vote per user. The votes are kept apart from the
// posts, so an answer can show each viewer their own vote and the events show nobody's.
import { randomUUID } from 'node:crypto';
import { onReset } from './testing.mjs';

export const POST_TYPES = ['TEXT', 'POLL', 'IMAGE', 'STICKY', 'CHECKLIST', 'LINK'];

const empty = () => ({ byChannel: new Map(), votes: new Map() });

export function boardState(state) {
  if (!state.boardArea) {
    state.boardArea = empty();
    onReset(state, () => Object.assign(state.boardArea, empty()));
  }
  return state.boardArea;
}

export const channelPosts = (state, channelId) => boardState(state).byChannel.get(channelId) ?? [];

export function addPost(state, channelId, user, { type, title = null, content = '', color = null }) {
  const area = boardState(state);
  const post = {
    id: `bp-${randomUUID()}`,
    channelId,
    type,
    title,
    content,
    color,
    user: { id: user.id, username: user.username },
    createdAt: new Date().toISOString(),
  };
  area.byChannel.set(channelId, [...channelPosts(state, channelId), post]);
  return post;
}

export function findPost(state, channelId, postId) {
  return channelPosts(state, channelId).find((p) => p.id === postId);
}

export function removePost(state, channelId, postId) {
  const area = boardState(state);
  area.byChannel.set(
    channelId,
    channelPosts(state, channelId).filter((p) => p.id !== postId),
  );
  area.votes.delete(postId);
}

const votesOf = (state, postId) => {
  const area = boardState(state);
  if (!area.votes.has(postId)) area.votes.set(postId, new Map());
  return area.votes.get(postId);
};

/** Records the user's vote; a second vote moves it to the new option. */
export function castVote(state, postId, userId, optionIdx) {
  votesOf(state, postId).set(userId, optionIdx);
}

export const hasVotes = (state, postId) => (boardState(state).votes.get(postId)?.size ?? 0) > 0;

/**
 * A post as one viewer sees it: the counts per option, and `_myVote` only for a viewer who
 * voted. Without a viewer (the events to the room) nobody's vote is in it.
 */
export function viewOf(state, post, viewerId) {
  const { channelId: _channel, ...rest } = post;
  if (post.type !== 'POLL') return rest;
  const votes = boardState(state).votes.get(post.id) ?? new Map();
  const _voteCount = {};
  for (const option of votes.values()) _voteCount[option] = (_voteCount[option] ?? 0) + 1;
  const view = { ...rest, _voteCount };
  if (viewerId && votes.has(viewerId)) view._myVote = votes.get(viewerId);
  return view;
}
