import { expect, test } from 'vitest';
import type { Category, Channel } from '../types';
import { dropChanges, layoutSaveBody, categorySwap } from './layoutEdits';
import { buildSections, categoryIcon, UNCATEGORIZED } from './sections';

const ch = (id: string, position: number, categoryId?: string | null, name = id): Channel => ({
  id,
  serverId: 's',
  name,
  type: 'TEXT',
  position,
  categoryId,
});
const cats: Category[] = [
  { id: 'k2', name: 'Second', position: 2 },
  { id: 'k1', name: 'First', position: 1 },
  { id: 'empty', name: 'Empty', position: 3 },
];
const shape = (channels: Channel[], search?: string) =>
  buildSections(channels, cats, search).map((s) => [s.key, s.channels.map((c) => c.id)]);

test('loose channels first, then categories by position; duplicates once; unknown categories hidden', () => {
  const channels = [
    ch('b', 1),
    ch('a', 1),
    ch('x', 0, 'k2'),
    ch('y', 0, 'k1'),
    ch('a', 5),
    ch('ghost', 0, 'nope'),
  ];
  expect(shape(channels)).toEqual([
    [UNCATEGORIZED, ['b', 'a']],
    ['k1', ['y']],
    ['k2', ['x']],
  ]);
});

test('a search hides what does not match, empty sections too, and clearing restores them', () => {
  const channels = [
    ch('a', 0, null, 'Genel-Sohbet'),
    ch('b', 0, 'k1', 'Klipler'),
    ch('c', 1, 'k1', 'sohbet-2'),
  ];
  expect(shape(channels, 'SOHBET')).toEqual([
    [UNCATEGORIZED, ['a']],
    ['k1', ['c']],
  ]);
  expect(shape(channels, 'zzz')).toEqual([]);
  expect(shape(channels, '  ')).toEqual([
    [UNCATEGORIZED, ['a']],
    ['k1', ['b', 'c']],
  ]);
});

test.each([
  ['Oyun Odası', 'gamepad'],
  ['GAMING', 'gamepad'],
  ['Yazılım', 'code'],
  ['devs', 'code'],
  ['Müzik', 'music'],
  ['Lounge', 'grid'],
])('the category %s shows the %s icon', (name, icon) => {
  expect(categoryIcon(name)).toBe(icon);
});

const placed = { row: 1, col: 1, colSpan: 3, rowSpan: 2, height: 160 };
test.each([
  [
    'a cell of the general section keeps the category',
    { kind: 'cell', row: 3, col: 2, sectionKey: UNCATEGORIZED },
    [{ id: 'a', partial: { gridRow: 3, gridCol: 2 } }],
  ],
  [
    'a cell of another category moves it there',
    { kind: 'cell', row: 1, col: 8, sectionKey: 'k2' },
    [{ id: 'a', partial: { gridRow: 1, gridCol: 7, categoryId: 'k2' } }],
  ],
  [
    'a cell of its own category keeps the category',
    { kind: 'cell', row: 2, col: 4, sectionKey: 'k1' },
    [{ id: 'a', partial: { gridRow: 2, gridCol: 4 } }],
  ],
  [
    'another card swaps cells',
    { kind: 'card', channelId: 'b', row: 5, col: 9 },
    [
      { id: 'a', partial: { gridRow: 5, gridCol: 7 } },
      { id: 'b', partial: { gridRow: 1, gridCol: 1 } },
    ],
  ],
  ['the card itself changes nothing', { kind: 'card', channelId: 'a', row: 1, col: 1 }, []],
] as const)('%s', (_name, target, changes) => {
  expect(dropChanges(ch('a', 0, 'k1'), target, placed)).toEqual(changes);
});

test('the save sends every channel in order with each absent field as null', () => {
  const channels = [
    { ...ch('a', 0, 'k1'), gridRow: 2, gridCol: 4, colSpan: 5, minHeight: 240 },
    ch('b', 1),
  ];
  expect(layoutSaveBody(channels)).toEqual([
    { id: 'a', position: 0, categoryId: 'k1', gridRow: 2, gridCol: 4, colSpan: 5, minHeight: 240 },
    {
      id: 'b',
      position: 1,
      categoryId: null,
      gridRow: null,
      gridCol: null,
      colSpan: null,
      minHeight: null,
    },
  ]);
});

test('moving a category swaps positions with its neighbour, never with the general section', () => {
  const sections = [{ category: null }, { category: cats[1]! }, { category: cats[0]! }];
  expect(categorySwap(sections, 1, 1)).toEqual([
    { id: 'k1', position: 2 },
    { id: 'k2', position: 1 },
  ]);
  expect(categorySwap(sections, 1, -1)).toBeNull();
});

test('a position that is not a finite number sorts as 0', () => {
  const channels = [
    ch('late', 2),
    ch('nan', NaN),
    ch('text', '9' as unknown as number),
    ch('early', -1),
  ];
  expect(shape(channels)).toEqual([[UNCATEGORIZED, ['early', 'nan', 'text', 'late']]]);
});
