import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type {
  CosmeticItem,
  InventoryEntry,
  ServerDecorations,
  ShopBundle,
  ShopDiscount,
} from './shopTypes';

const body = async <T>(promise: Promise<{ data: T }>) => (await promise).data;

/** The shop's catalogue, purchases, gifts and equipping; errors pass to the caller. */
export const shopService = {
  getShopDiscount: async () => body(api.get<ShopDiscount>('/shop/discount')),
  getItems: async (params?: Record<string, string | number | boolean>) =>
    body(api.get<CosmeticItem[]>('/shop/items', { params })),
  getItem: async (itemId: string) => body(api.get<CosmeticItem>(apiPath`/shop/items/${itemId}`)),
  getBundles: async () => body(api.get<ShopBundle[]>('/shop/bundles')),
  getInventory: async () => body(api.get<InventoryEntry[]>('/shop/inventory')),
  purchaseItem: async (itemId: string) =>
    body(api.post<unknown>(apiPath`/shop/purchase/${itemId}`)),
  purchaseBundle: async (bundleId: string) =>
    body(api.post<unknown>(apiPath`/shop/purchase-bundle/${bundleId}`)),
  equipItem: async (type: string, itemId: string) =>
    body(api.post<unknown>('/shop/equip', { type, itemId })),
  unequipItem: async (type: string) => body(api.post<unknown>('/shop/unequip', { type })),
  getServerDecorations: async (serverId: string) =>
    body(api.get<ServerDecorations>(apiPath`/shop/server/${serverId}/decorations`)),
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
