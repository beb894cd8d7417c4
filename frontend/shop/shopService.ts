import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { CosmeticItem, ServerDecorations } from '../profile/cosmetics/types';

/** One owned item of the inventory. */
export interface InventoryEntry {
  id: string;
  itemId: string;
  item: CosmeticItem | null;
  [field: string]: unknown;
}

/** The shop endpoints of the API; errors pass to the caller. */
export const shopService = {
  getInventory: async () => (await api.get<InventoryEntry[]>('/shop/inventory')).data,
  equipItem: async (type: string, itemId: string) => {
    await api.post('/shop/equip', { type, itemId });
  },
  unequipItem: async (type: string) => {
    await api.post('/shop/unequip', { type });
  },
  getServerDecorations: async (serverId: string) =>
    (await api.get<ServerDecorations>(apiPath`/shop/server/${serverId}/decorations`)).data,
  equipServerItem: async (serverId: string, type: string, itemId: string) =>
    (
      await api.post<ServerDecorations>(apiPath`/shop/server/${serverId}/equip`, {
        type,
        itemId,
      })
    ).data,
  unequipServerItem: async (serverId: string, type: string) =>
    (await api.post<ServerDecorations>(apiPath`/shop/server/${serverId}/unequip`, { type })).data,
};
