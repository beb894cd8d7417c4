import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { shopAnswers } from './shopRecords';

const body = async <T>(promise: Promise<{ data: T }>) => (await promise).data;

/** The shop's catalogue, purchases, gifts and equipping; errors pass to the caller. */
export const shopService = {
  getShopDiscount: () =>
    answerOf(shopAnswers.discount, api.get('/shop/discount'), 'GET /shop/discount'),
  getItems: (params?: Record<string, string | number | boolean>) =>
    answerOf(shopAnswers.items, api.get('/shop/items', { params }), 'GET /shop/items'),
  getItem: (itemId: string) =>
    answerOf(shopAnswers.item, api.get(apiPath`/shop/items/${itemId}`), 'GET /shop/items/{id}'),
  getBundles: () => answerOf(shopAnswers.bundles, api.get('/shop/bundles'), 'GET /shop/bundles'),
  getInventory: () =>
    answerOf(shopAnswers.inventory, api.get('/shop/inventory'), 'GET /shop/inventory'),
  purchaseItem: async (itemId: string) =>
    body(api.post<unknown>(apiPath`/shop/purchase/${itemId}`)),
  purchaseBundle: async (bundleId: string) =>
    body(api.post<unknown>(apiPath`/shop/purchase-bundle/${bundleId}`)),
  equipItem: async (type: string, itemId: string) =>
    body(api.post<unknown>('/shop/equip', { type, itemId })),
  unequipItem: async (type: string) => body(api.post<unknown>('/shop/unequip', { type })),
  getServerDecorations: (serverId: string) =>
    answerOf(
      shopAnswers.serverDecorations,
      api.get(apiPath`/shop/server/${serverId}/decorations`),
      'GET /shop/server/{id}/decorations',
    ),
  equipServerItem: async (serverId: string, type: string, itemId: string) =>
    body(api.post<unknown>(apiPath`/shop/server/${serverId}/equip`, { type, itemId })),
  unequipServerItem: async (serverId: string, type: string) =>
    body(api.post<unknown>(apiPath`/shop/server/${serverId}/unequip`, { type })),
  /** An empty message is left out of the request. */
  giftItem: async (itemId: string, receiverId: string, message?: string) =>
    body(
      api.post<unknown>(apiPath`/shop/gift/${itemId}`, {
        receiverId,
        ...(message ? { message } : {}),
      }),
    ),
  getReceivedGifts: async () => body(api.get<unknown>('/shop/gifts/received')),
  getSentGifts: async () => body(api.get<unknown>('/shop/gifts/sent')),
};
