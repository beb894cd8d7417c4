import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { v } from '../shell/records/check';
import { MAX_NAME, MAX_URL, filledText, id, listOf, object, text } from '../shell/records/check';

/** A custom emoji of a server; `imageUrl` is a media path. */
export interface ServerEmoji {
  id: string;
  name: string;
  imageUrl: string;
}

const emojiSchema = object({
  id: id(),
  name: text(MAX_NAME),
  imageUrl: filledText(MAX_URL),
}) satisfies v.GenericSchema<unknown, ServerEmoji>;

/** At most this many emoji per server. */
export const MAX_SERVER_EMOJIS = 50;

/** The custom emoji of a server; errors pass to the caller. */
export const emojiService = {
  getServerEmojis: (serverId: string): Promise<ServerEmoji[]> =>
    answerOf(
      listOf(emojiSchema, 1000),
      api.get(apiPath`/servers/${serverId}/emojis`),
      'GET /servers/{id}/emojis',
    ),
  uploadEmoji: async (serverId: string, file: File, name: string) => {
    const form = new FormData();
    form.append('file', file);
    form.append('name', name);
    // The client's JSON default would send the form as JSON; multipart lets the engine write it
    // with its boundary.
    return answerOf(
      emojiSchema,
      api.post(apiPath`/servers/${serverId}/emojis`, form, {
        headers: { 'Content-Type': 'multipart/form-data' },
      }),
      'POST /servers/{id}/emojis',
    );
  },
  deleteEmoji: async (serverId: string, emojiId: string) =>
    (await api.delete<unknown>(apiPath`/servers/${serverId}/emojis/${emojiId}`)).data,
};
