import { api } from '../session/api';
import { apiPath } from '../session/apiPath';

/** A custom emoji of a server; `imageUrl` is a media path. */
export interface ServerEmoji {
  id: string;
  name: string;
  imageUrl: string;
}

/** At most this many emoji per server. */
export const MAX_SERVER_EMOJIS = 50;

/** The custom emoji of a server; errors pass to the caller. */
export const emojiService = {
  getServerEmojis: async (serverId: string) =>
    (await api.get<ServerEmoji[]>(apiPath`/servers/${serverId}/emojis`)).data,
  uploadEmoji: async (serverId: string, file: File, name: string) => {
    const form = new FormData();
    form.append('file', file);
    form.append('name', name);
    // The client's JSON default would send the form as JSON; multipart lets the engine write it
    // with its boundary.
    const { data } = await api.post<ServerEmoji>(apiPath`/servers/${serverId}/emojis`, form, {
      headers: { 'Content-Type': 'multipart/form-data' },
    });
    return data;
  },
  deleteEmoji: async (serverId: string, emojiId: string) =>
    (await api.delete<unknown>(apiPath`/servers/${serverId}/emojis/${emojiId}`)).data,
};
