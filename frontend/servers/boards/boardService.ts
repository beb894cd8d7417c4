import { answerOf } from '../../session/answers';
import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import { listOf } from '../../shell/records/check';
import { boardPostSchema } from './records';
import type { BoardPost, BoardPostType } from './types';

/** The most posts one board lists. */
const MAX_POSTS = 1000;
const postList = listOf(boardPostSchema, MAX_POSTS);
const post = (request: Promise<{ data: unknown }>, what: string): Promise<BoardPost> =>
  answerOf(boardPostSchema, request, what);

export interface BoardPostData {
  title?: string;
  content?: string;
  color?: string;
}

const base = (serverId: string, channelId: string) =>
  apiPath`/servers/${serverId}/channels/${channelId}/board`;

/** A board channel's posts on the API; the API's errors pass to the caller. */
export const boardService = {
  getPosts: (serverId: string, channelId: string): Promise<BoardPost[]> =>
    answerOf(postList, api.get(base(serverId, channelId)), 'GET board posts'),
  createPost: async (
    serverId: string,
    channelId: string,
    data: BoardPostData & { type: BoardPostType },
  ) => post(api.post(base(serverId, channelId), data), 'POST board post'),
  updatePost: async (serverId: string, channelId: string, postId: string, data: BoardPostData) =>
    post(api.patch(`${base(serverId, channelId)}${apiPath`/${postId}`}`, data), 'PATCH board post'),
  deletePost: async (serverId: string, channelId: string, postId: string) => {
    await api.delete(`${base(serverId, channelId)}${apiPath`/${postId}`}`);
  },
  vote: async (serverId: string, channelId: string, postId: string, optionIdx: number) =>
    post(
      api.post(`${base(serverId, channelId)}${apiPath`/${postId}/vote`}`, { optionIdx }),
      'POST board vote',
    ),
  toggleCheck: async (serverId: string, channelId: string, postId: string, itemIdx: number) =>
    post(
      api.post(`${base(serverId, channelId)}${apiPath`/${postId}/check`}`, { itemIdx }),
      'POST board check',
    ),
};
