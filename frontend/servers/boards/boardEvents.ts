import { registerSocketHandlers } from '../../realtime/socketHandlers';
import { onChecked } from '../../shell/records/check';
import { boardPostDeletedEventSchema, boardPostEventSchema } from './records';
import type { BoardPost } from './types';
import { useBoardStore } from './useBoardStore';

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

function applyUpdate({ channelId, post }: { channelId: string; post: BoardPost }): void {
  if (!store().posts[channelId]) return;
  const update = post._myVote !== undefined ? post : withoutVoter(post);
  store().updatePost(channelId, post.id, update);
}

export const boardSocketHandlers = {
  'board:post_created': onChecked('board:post_created', boardPostEventSchema, (p) => {
    if (store().posts[p.channelId]) store().addPost(p.channelId, withoutVoter(p.post) as BoardPost);
  }),
  'board:post_updated': onChecked('board:post_updated', boardPostEventSchema, applyUpdate),
  'board:vote_updated': onChecked('board:vote_updated', boardPostEventSchema, applyUpdate),
  'board:post_deleted': onChecked('board:post_deleted', boardPostDeletedEventSchema, (p) =>
    store().removePost(p.channelId, p.postId),
  ),
};

registerSocketHandlers('boards', boardSocketHandlers);
