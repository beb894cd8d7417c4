import type { CosmeticItem } from '../profile/cosmetics/types';

export type { CosmeticItem, ServerDecorations } from '../profile/cosmetics/types';

/** One owned item of GET "/shop/inventory"; `item` may be missing. */
export interface InventoryEntry {
  id: string;
  itemId?: string | null;
  item?: CosmeticItem | null;
}

/** One entry of a bundle: an item id and its name, either on the entry or on its item. */
export interface ShopBundleEntry {
  id?: string;
  itemId?: string;
  name?: string;
  item?: { name?: string } | null;
}

export interface ShopBundle {
  id: string;
  name: string;
  description?: string | null;
  discountPercent?: number | null;
  velmPrice?: number | null;
  items?: ShopBundleEntry[] | null;
}

export interface ShopDiscount {
  discountPercent?: number | null;
}

export interface VelmBalance {
  balance: number;
}

export interface Booster {
  userId: string;
  username: string;
  count: number;
}

/** A server's boosts as GET "/servers/{serverId}/boost" answers them. */
export interface BoostStatus {
  level: number;
  boostCount: number;
  boosters: Booster[];
}
