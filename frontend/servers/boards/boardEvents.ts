import { record, text } from '../../realtime/payload';
import type { BoardPost } from './types';
import { useBoardStore } from './useBoardStore';

function postOf(payload: unknown): { channelId: string; post: BoardPost } | undefined {
  const p = record(payload);
  const channelId = text(p?.channelId);
  const post = record(p?.post);
  if (!channelId || !post || !text(post.id)) return undefined;
  return { channelId, post: post as unknown as BoardPost };
}

/**
 * A post as another member's change carries it: the viewer's own vote is not in it (each vote is
 * the voter's), so the one the viewer holds stays.
 */
function withoutVoter(post: BoardPost): Partial<BoardPost> {
  const { _myVote: _ignored, ...rest } = post;
  return rest;
}

const store = () => useBoardStore.getState();

// A board never loaded has no list to change: it loads whole when it is first shown, so events
// before that are left to the load.

function applyUpdate(payload: unknown): void {
  const found = postOf(payload);
  if (!found) return;
  if (!store().posts[found.channelId]) return;
  const update = '_myVote' in found.post ? found.post : withoutVoter(found.post);
  store().updatePost(found.channelId, found.post.id, update);
}

export const boardSocketHandlers = {
  'board:post_created': (payload: unknown) => {
    const found = postOf(payload);
    if (found && store().posts[found.channelId])
      store().addPost(found.channelId, withoutVoter(found.post) as BoardPost);
  },
  'board:post_updated': applyUpdate,
  'board:vote_updated': applyUpdate,
  'board:post_deleted': (payload: unknown) => {
    const p = record(payload);
    const channelId = text(p?.channelId);
    const postId = text(p?.postId);
    if (channelId && postId) store().removePost(channelId, postId);
  },
};
