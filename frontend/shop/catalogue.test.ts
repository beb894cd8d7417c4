import { describe, expect, test } from 'vitest';
import {
  discountedPrice,
  inventoryChipCounts,
  inventoryItems,
  ownedItemIds,
  shownItems,
  shuffled,
} from './catalogue';
import type { CosmeticItem, InventoryEntry } from './shopTypes';

const item = (id: string, fields: Partial<CosmeticItem> = {}): CosmeticItem => ({
  id,
  type: 'NAME_PLATE',
  name: id,
  rarity: 'COMMON',
  ...fields,
});

const CATALOGUE = [
  item('sword', { name: 'Sword Plate', velmPrice: 300, createdAt: '2024-01-02T00:00:00Z' }),
  item('ring', {
    type: 'AVATAR_DECORATION',
    name: 'Ring',
    description: 'A shiny halo',
    rarity: 'LEGENDARY',
    velmPrice: 900,
    createdAt: '2024-03-01T00:00:00Z',
  }),
  item('theme', { type: 'THEME', name: 'Dusk', rarity: 'EPIC', createdAt: '2023-01-01T00:00:00Z' }),
  item('bg', { type: 'SERVER_BACKGROUND', name: 'Sky', rarity: 'RARE', velmPrice: 100 }),
  item('frame', { type: 'CHANNEL_FRAME', name: 'Frame', rarity: 'MYTHIC', velmPrice: 50 }),
];
const ids = (list: CosmeticItem[]) => list.map((i) => i.id);

describe('the shown items', () => {
  test.each([
    ['spaces only filter nothing', 'ALL', '   ', ['sword', 'ring', 'theme', 'bg', 'frame']],
    ['a description matches', 'ALL', 'HALO', ['ring']],
    ['the search is trimmed', 'ALL', ' sword', ['sword']],
    ['a type key keeps its type', 'THEME', '', ['theme']],
    ['server decorations hold both server types', 'SERVER_DECORATIONS', '', ['bg', 'frame']],
    ['an unknown key shows nothing', 'HATS', '', []],
    ['bundles have a view of their own', 'BUNDLES', '', []],
    ['the inventory has a view of its own', 'INVENTORY', '', []],
  ])('%s', (_, category, search, expected) => {
    expect(ids(shownItems(CATALOGUE, category, search, 'default'))).toEqual(expected);
  });

  test.each([
    ['default', ['sword', 'ring', 'theme', 'bg', 'frame']],
    ['price_asc', ['theme', 'frame', 'bg', 'sword', 'ring']],
    ['price_desc', ['ring', 'sword', 'bg', 'frame', 'theme']],
    ['newest', ['ring', 'sword', 'theme', 'bg', 'frame']],
    ['rarity', ['ring', 'theme', 'bg', 'sword', 'frame']],
  ] as const)('sorted by %s', (sort, expected) => {
    expect(ids(shownItems(CATALOGUE, 'ALL', '', sort))).toEqual(expected);
  });

  test('sorting leaves the loaded list as it was', () => {
    const loaded = [...CATALOGUE];
    shownItems(loaded, 'ALL', '', 'price_desc');
    expect(ids(loaded)).toEqual(ids(CATALOGUE));
  });

  test('a shuffle keeps every item', () => {
    expect(ids(shuffled(CATALOGUE)).sort()).toEqual(ids(CATALOGUE).sort());
  });
});

describe('prices and ownership', () => {
  test.each([
    [999, 15, 849],
    [999, 0, 999],
    [100, 5, 95],
    [null, 15, null],
    [undefined, 0, null],
  ])('%s Velm at %s%% off costs %s', (price, discount, expected) => {
    expect(discountedPrice(price, discount)).toBe(expected);
  });

  test("an entry owns its itemId, else its item's id", () => {
    const inventory: InventoryEntry[] = [
      { id: 'e1', itemId: 'sword' },
      { id: 'e2', item: item('ring') },
      { id: 'e3', itemId: 'theme', item: item('other') },
    ];
    expect([...ownedItemIds(inventory)].sort()).toEqual(['ring', 'sword', 'theme']);
  });
});

describe('the inventory chips', () => {
  const chips = (inventory: InventoryEntry[]) =>
    inventoryChipCounts(inventory).map(({ chip, count }) => `${chip.key} (${count})`);

  test.each<[string, InventoryEntry[], string[]]>([
    ['an empty inventory shows ALL (0) only', [], ['ALL (0)']],
    [
      'types without owned items are hidden',
      [
        { id: 'a', itemId: 'sword', item: CATALOGUE[0] },
        { id: 'b', itemId: 'theme', item: CATALOGUE[2] },
        { id: 'c', itemId: 'theme2', item: item('theme2', { type: 'THEME' }) },
      ],
      ['ALL (3)', 'NAME_PLATE (1)', 'THEME (2)'],
    ],
  ])('%s', (_, inventory, expected) => {
    expect(chips(inventory)).toEqual(expected);
  });

  test('an entry without its item is skipped in the view', () => {
    const inventory: InventoryEntry[] = [
      { id: 'a', itemId: 'gone' },
      { id: 'b', item: CATALOGUE[1] },
    ];
    expect(ids(inventoryItems(inventory))).toEqual(['ring']);
  });
});
