import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import type { BoardPost, BoardPostType } from './types';

export interface BoardPostData {
  title?: string;
  content?: string;
  color?: string;
}

const base = (serverId: string, channelId: string) =>
  apiPath`/servers/${serverId}/channels/${channelId}/board`;

/** A board channel's posts on the API; the API's errors pass to the caller. */
export const boardService = {
  getPosts: async (serverId: string, channelId: string) =>
    (await api.get<BoardPost[]>(base(serverId, channelId))).data,
  createPost: async (
    serverId: string,
    channelId: string,
    data: BoardPostData & { type: BoardPostType },
  ) => (await api.post<BoardPost>(base(serverId, channelId), data)).data,
  updatePost: async (serverId: string, channelId: string, postId: string, data: BoardPostData) =>
    (await api.patch<BoardPost>(`${base(serverId, channelId)}${apiPath`/${postId}`}`, data)).data,
  deletePost: async (serverId: string, channelId: string, postId: string) => {
    await api.delete(`${base(serverId, channelId)}${apiPath`/${postId}`}`);
  },
  vote: async (serverId: string, channelId: string, postId: string, optionIdx: number) =>
    (
      await api.post<BoardPost>(`${base(serverId, channelId)}${apiPath`/${postId}/vote`}`, {
        optionIdx,
      })
    ).data,
  toggleCheck: async (serverId: string, channelId: string, postId: string, itemIdx: number) =>
    (
      await api.post<BoardPost>(`${base(serverId, channelId)}${apiPath`/${postId}/check`}`, {
        itemIdx,
      })
    ).data,
};
