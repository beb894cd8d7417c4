// The shop's categories, rarities, prices and the filters of its grid and inventory.
import type { TranslationKey } from '../shell/i18n/useT';
import type { CosmeticItem, InventoryEntry } from './shopTypes';

export type ShopCategoryKey =
  | 'ALL'
  | 'AVATAR_DECORATION'
  | 'PROFILE_EFFECT'
  | 'NAME_PLATE'
  | 'NAME_COLOR'
  | 'PROFILE_BANNER'
  | 'CHAT_BUBBLE'
  | 'THEME'
  | 'SERVER_DECORATIONS'
  | 'BUNDLES'
  | 'INVENTORY';

export interface ShopCategory {
  key: ShopCategoryKey;
  labelKey: TranslationKey;
}

export const SHOP_CATEGORIES: readonly ShopCategory[] = [
  { key: 'ALL', labelKey: 'shop.all' },
  { key: 'AVATAR_DECORATION', labelKey: 'shop.avatarDecorations' },
  { key: 'PROFILE_EFFECT', labelKey: 'shop.profileEffects' },
  { key: 'NAME_PLATE', labelKey: 'shop.namePlates' },
  { key: 'NAME_COLOR', labelKey: 'shop.nameColors' },
  { key: 'PROFILE_BANNER', labelKey: 'shop.profileBanners' },
  { key: 'CHAT_BUBBLE', labelKey: 'shop.chatBubbles' },
  { key: 'THEME', labelKey: 'shop.themes' },
  { key: 'SERVER_DECORATIONS', labelKey: 'shop.serverDecorations' },
  { key: 'BUNDLES', labelKey: 'shop.bundles' },
  { key: 'INVENTORY', labelKey: 'shop.inventory' },
];

/** The inventory's chips: the first eight categories, "ALL" to "THEME". */
export const INVENTORY_CHIPS = SHOP_CATEGORIES.slice(0, 8);

/** Fixed Turkish labels of the four rarities. */
export const RARITY_LABELS: Readonly<Record<string, string>> = {
  COMMON: 'YAYGIN',
  RARE: 'NADİR',
  EPIC: 'DESTANSI',
  LEGENDARY: 'EFSANEVİ',
};

/** The colour pair (start, end) of each rarity's gradient; the end is the dot's colour. */
export const RARITY_COLOURS: Readonly<Record<string, readonly [string, string]>> = {
  COMMON: ['#6b7280', '#9ca3af'],
  RARE: ['#2563eb', '#3b82f6'],
  EPIC: ['#7c3aed', '#a855f7'],
  LEGENDARY: ['#eab308', '#f59e0b'],
};

export const rarityColours = (rarity: string) => RARITY_COLOURS[rarity] ?? RARITY_COLOURS.COMMON!;

export const hasRarityLabel = (rarity: string) => Object.hasOwn(RARITY_LABELS, rarity);

export const SERVER_DECORATION_TYPES: readonly string[] = ['SERVER_BACKGROUND', 'CHANNEL_FRAME'];

export const isServerItem = (item: Pick<CosmeticItem, 'type'>) =>
  SERVER_DECORATION_TYPES.includes(item.type);

/** The price after the shop discount in percent; an item without a price has none. */
export function discountedPrice(price: number | null | undefined, discount: number): number | null {
  if (typeof price !== 'number') return null;
  return discount > 0 ? Math.floor(price * (1 - discount / 100)) : price;
}

/** The ids of the owned items: each entry's `itemId`, else its item's id. */
export function ownedItemIds(inventory: readonly InventoryEntry[]): Set<string> {
  const ids = new Set<string>();
  for (const entry of inventory) {
    const id = entry.itemId ?? entry.item?.id;
    if (id) ids.add(id);
  }
  return ids;
}

export type ShopSort = 'default' | 'price_asc' | 'price_desc' | 'newest' | 'rarity';

export const SHOP_SORTS: readonly ShopSort[] = [
  'default',
  'price_asc',
  'price_desc',
  'newest',
  'rarity',
];

const RARITY_ORDER = ['LEGENDARY', 'EPIC', 'RARE', 'COMMON'];
const rarityRank = (rarity: string) => {
  const rank = RARITY_ORDER.indexOf(rarity);
  return rank === -1 ? RARITY_ORDER.length : rank;
};
const priceOf = (item: CosmeticItem) => item.velmPrice ?? 0;
const timeOf = (item: CosmeticItem) => {
  const time = item.createdAt ? Date.parse(item.createdAt) : NaN;
  return Number.isNaN(time) ? 0 : time;
};

const COMPARE: Record<
  Exclude<ShopSort, 'default'>,
  (a: CosmeticItem, b: CosmeticItem) => number
> = {
  price_asc: (a, b) => priceOf(a) - priceOf(b),
  price_desc: (a, b) => priceOf(b) - priceOf(a),
  newest: (a, b) => timeOf(b) - timeOf(a),
  rarity: (a, b) => rarityRank(a.rarity) - rarityRank(b.rarity),
};

function itemsOfCategory(items: readonly CosmeticItem[], category: string): CosmeticItem[] {
  if (category === 'ALL') return [...items];
  if (category === 'BUNDLES' || category === 'INVENTORY') return [];
  if (category === 'SERVER_DECORATIONS') return items.filter(isServerItem);
  return items.filter((item) => item.type === category);
}

/**
 * What the grid shows: the category's items, those matching the search (trimmed, in name or
 * description, case-insensitive), in the chosen order.
 */
export function shownItems(
  items: readonly CosmeticItem[],
  category: string,
  search: string,
  sort: ShopSort,
): CosmeticItem[] {
  let shown = itemsOfCategory(items, category);
  const needle = search.trim().toLowerCase();
  if (needle) {
    shown = shown.filter(
      (item) =>
        item.name.toLowerCase().includes(needle) ||
        (item.description ?? '').toLowerCase().includes(needle),
    );
  }
  return sort === 'default' ? shown : shown.sort(COMPARE[sort]);
}

/** The inventory's items (entries without one are skipped). */
export const inventoryItems = (inventory: readonly InventoryEntry[]): CosmeticItem[] =>
  inventory.flatMap((entry) => (entry.item ? [entry.item] : []));

/**
 * The chips the inventory shows with their counts: "ALL" always, with every entry; the others
 * when the user owns an item of that type.
 */
export function inventoryChipCounts(
  inventory: readonly InventoryEntry[],
): Array<{ chip: ShopCategory; count: number }> {
  const items = inventoryItems(inventory);
  return INVENTORY_CHIPS.map((chip) => ({
    chip,
    count: chip.key === 'ALL' ? inventory.length : items.filter((i) => i.type === chip.key).length,
  })).filter(({ chip, count }) => chip.key === 'ALL' || count > 0);
}

/** A shuffled copy (Fisher–Yates). */
export function shuffled<T>(list: readonly T[], random: () => number = Math.random): T[] {
  const copy = [...list];
  for (let i = copy.length - 1; i > 0; i -= 1) {
    const j = Math.floor(random() * (i + 1));
    [copy[i], copy[j]] = [copy[j]!, copy[i]!];
  }
  return copy;
}
