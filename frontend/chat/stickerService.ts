import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { Message, StickerPack } from './types';

/** Sticker packs and sending a sticker. */
export const stickerService = {
  getPacks: async () => (await api.get<StickerPack[]>('/stickers/packs')).data,
  getPackDetails: async (packId: string) =>
    (await api.get<StickerPack>(apiPath`/stickers/packs/${packId}`)).data,
  purchasePack: async (packId: string) =>
    (await api.post<{ success: boolean }>(apiPath`/stickers/packs/${packId}/purchase`)).data,
  /** The server posts the sticker as a "STICKER" message; it arrives as "message:new". */
  sendSticker: async (stickerId: string, channelId: string) =>
    (await api.post<Message>(apiPath`/stickers/${stickerId}/send`, { channelId })).data,
};
