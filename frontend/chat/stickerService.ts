import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { stickerPackListSchema, stickerPackSchema } from './mediaRecords';
import type { StickerPack } from './types';

/** Sticker packs and sending a sticker. */
export const stickerService = {
  getPacks: (): Promise<StickerPack[]> =>
    answerOf(stickerPackListSchema, api.get('/stickers/packs'), 'GET /stickers/packs'),
  getPackDetails: (packId: string): Promise<StickerPack> =>
    answerOf(
      stickerPackSchema,
      api.get(apiPath`/stickers/packs/${packId}`),
      'GET /stickers/packs/{id}',
    ),
  purchasePack: async (packId: string) =>
    (await api.post<{ success: boolean }>(apiPath`/stickers/packs/${packId}/purchase`)).data,
  /** The server posts the sticker as a "STICKER" message; it arrives as "message:new". */
  sendSticker: async (stickerId: string, channelId: string): Promise<void> => {
    await api.post(apiPath`/stickers/${stickerId}/send`, { channelId });
  },
};
