import { describe, expect, test } from 'vitest';
import type { BoardPost } from '../boards/types';
import type { Channel } from '../types';
import {
  cardHeight,
  dropColumn,
  estimateBoardCardHeight,
  findEmptyGridCells,
  GRID_COLUMNS,
  type GridPlacement,
  heightOfRows,
  layoutChannelGrid,
  MAX_CARD_HEIGHT,
  MAX_GRID_ROW,
  MAX_ROW_SPAN,
  resizeSpans,
  rowSpanOf,
  spanOf,
} from './grid';

const card = (id: string, extra: Partial<Channel> = {}): Channel => ({
  id,
  serverId: 's',
  name: id,
  type: 'TEXT',
  position: 0,
  ...extra,
});
const post = (type: BoardPost['type'], content = ''): BoardPost => ({
  id: `p-${type}`,
  type,
  content,
  createdAt: '2026-01-01T00:00:00Z',
});
const at = (layout: ReturnType<typeof layoutChannelGrid>, id: string) => {
  const p = layout.placements.get(id)!;
  return [p.row, p.col, p.colSpan, p.rowSpan];
};

describe('layoutChannelGrid', () => {
  test('three default cards fill row 1 at columns 1, 4 and 7; a fourth goes to row 3', () => {
    const layout = layoutChannelGrid(['a', 'b', 'c', 'd'].map((id) => card(id)));
    expect(['a', 'b', 'c', 'd'].map((id) => at(layout, id))).toEqual([
      [1, 1, 3, 2],
      [1, 4, 3, 2],
      [1, 7, 3, 2],
      [3, 1, 3, 2],
    ]);
    expect(layout.maxRow).toBe(4);
  });

  test.each([
    ['span 9 takes a whole row', 9, [1, 1, 9, 2], [3, 1, 3, 2]],
    ['a stored span over 9 counts as 9', 14, [1, 1, 9, 2], [3, 1, 3, 2]],
    ['span 0 counts as 1', 0, [1, 1, 1, 2], [1, 2, 3, 2]],
  ])('%s', (_name, colSpan, wide, next) => {
    const layout = layoutChannelGrid([card('wide', { colSpan }), card('next')]);
    expect(at(layout, 'wide')).toEqual(wide);
    expect(at(layout, 'next')).toEqual(next);
  });

  test('beside a fixed card at (1,1), a span-7 card goes to (3,1)', () => {
    const layout = layoutChannelGrid([
      card('auto', { colSpan: 7 }),
      card('fixed', { gridRow: 1, gridCol: 1 }),
    ]);
    expect(at(layout, 'fixed')).toEqual([1, 1, 3, 2]);
    expect(at(layout, 'auto')).toEqual([3, 1, 7, 2]);
  });

  test('two cards stored on the same cell both stay there', () => {
    const layout = layoutChannelGrid([
      card('a', { gridRow: 2, gridCol: 4 }),
      card('b', { gridRow: 2, gridCol: 4 }),
    ]);
    expect(at(layout, 'a')).toEqual([2, 4, 3, 2]);
    expect(at(layout, 'b')).toEqual([2, 4, 3, 2]);
    expect(layout.maxRow).toBe(3);
  });

  test('no cards: no row', () => {
    expect(layoutChannelGrid([]).maxRow).toBe(0);
  });

  test.each([
    ['a board without posts', undefined, 160, 2],
    ['a board with an image first', [post('IMAGE')], 280, 4],
    ['a board with a poll of 6 options', [post('POLL', '["1","2","3","4","5","6"]')], 330, 5],
  ])('%s is %i px high (%i rows)', (_name, posts, height, rows) => {
    const layout = layoutChannelGrid([card('b', { type: 'BOARD' })], posts ? { b: posts } : {});
    expect(layout.placements.get('b')).toMatchObject({ height, rowSpan: rows });
  });

  test('a card with its own height uses it', () => {
    const layout = layoutChannelGrid([card('a', { minHeight: 240 })]);
    expect(layout.placements.get('a')).toMatchObject({ height: 240, rowSpan: 3 });
  });
});

/** The plain search: every card without a cell scans the grid from its first row. */
function scanningLayout(channels: readonly Channel[]) {
  const placements = new Map<string, GridPlacement>();
  const taken = new Set<string>();
  const take = (p: GridPlacement) => {
    for (let r = p.row; r < p.row + p.rowSpan; r += 1)
      for (let c = p.col; c < p.col + p.colSpan && c <= GRID_COLUMNS; c += 1)
        taken.add(`${r}:${c}`);
  };
  const free = (row: number, col: number, colSpan: number, rowSpan: number) => {
    for (let r = row; r < row + rowSpan; r += 1)
      for (let c = col; c < col + colSpan; c += 1) if (taken.has(`${r}:${c}`)) return false;
    return true;
  };
  const size = (channel: Channel) => {
    const height = cardHeight(channel, {});
    return { colSpan: spanOf(channel), rowSpan: rowSpanOf(height), height };
  };
  const stored = channels.filter((c) => c.gridRow != null && c.gridCol != null);
  for (const channel of stored) {
    const p = { row: channel.gridRow!, col: channel.gridCol!, ...size(channel) };
    placements.set(channel.id, p);
    take(p);
  }
  for (const channel of channels.filter((c) => !stored.includes(c))) {
    const { colSpan, rowSpan, height } = size(channel);
    let p: GridPlacement | undefined;
    for (let row = 1; !p; row += 1)
      for (let col = 1; col <= GRID_COLUMNS - colSpan + 1 && !p; col += 1)
        if (free(row, col, colSpan, rowSpan)) p = { row, col, colSpan, rowSpan, height };
    placements.set(channel.id, p);
    take(p);
  }
  let maxRow = 0;
  for (const p of placements.values()) maxRow = Math.max(maxRow, p.row + p.rowSpan - 1);
  return { placements, maxRow };
}

/** Made-up cards of mixed spans and heights; every `storedEvery`th one (none for 0) has a
 * stored cell. */
function manyCards(count: number, storedEvery: number): Channel[] {
  let seed = count;
  const next = (n: number) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  return Array.from({ length: count }, (_, i) =>
    card(`c${i}`, {
      colSpan: 1 + next(9),
      minHeight: [undefined, 80, 240, 400, 480][next(5)],
      ...(storedEvery > 0 && i % storedEvery === storedEvery - 1
        ? { gridRow: 1 + next(Math.ceil(count / 4)), gridCol: 1 + next(9) }
        : {}),
    }),
  );
}

describe('layoutChannelGrid with many cards', () => {
  test.each([
    ['500 cards without stored cells', 500, 0],
    ['600 cards, every fifth at a stored cell', 600, 5],
    ['400 cards, every other one at a stored cell', 400, 2],
  ])('%s land where a scan from the first row puts them', (_name, count, storedEvery) => {
    const cards = manyCards(count, storedEvery);
    expect(layoutChannelGrid(cards)).toEqual(scanningLayout(cards));
  });
});

describe('estimateBoardCardHeight', () => {
  test.each([
    [[], 160],
    [[post('TEXT')], 200],
    [[post('STICKY')], 200],
    [[post('LINK')], 200],
    [[post('IMAGE')], 280],
    [[post('POLL', '["a","b"]')], 210],
    [[post('POLL', '')], 200],
    [[post('POLL', '{oops')], 240],
    [[post('CHECKLIST', '[{},{}]')], 200],
    [[post('CHECKLIST', '[{},{},{},{},{},{}]')], 258],
    [[post('CHECKLIST', 'nope')], 240],
  ])('%j → %i', (posts, height) => {
    expect(estimateBoardCardHeight(posts)).toBe(height);
  });
});

describe('findEmptyGridCells', () => {
  test('every uncovered cell up to the extra row, in row then column order', () => {
    const { placements, maxRow } = layoutChannelGrid([card('a', { colSpan: 8 })]);
    const cells = findEmptyGridCells(placements.values(), maxRow, 1);
    expect(cells.slice(0, 2)).toEqual([
      { row: 1, col: 9 },
      { row: 2, col: 9 },
    ]);
    expect(cells).toHaveLength(2 + 9);
  });

  test('coverage stops at column 9', () => {
    const cells = findEmptyGridCells(
      [{ row: 1, col: 8, colSpan: 4, rowSpan: 1, height: 80 }],
      1,
      0,
    );
    expect(cells.map((c) => c.col)).toEqual([1, 2, 3, 4, 5, 6, 7]);
  });
});

describe('drops and resizes', () => {
  test.each([
    [8, 4, 6],
    [1, 4, 1],
    [9, 9, 1],
    [5, 3, 5],
  ])('a drop at column %i of a span-%i card lands at %i', (col, span, expected) => {
    expect(dropColumn(col, span)).toBe(expected);
  });

  const start = { width: 300, height: 160, gridWidth: 9 * 100 + 8 * 16, colSpan: 3, rowSpan: 2 };
  test.each([
    ['250 px of height is 3 rows', 'bottom', 0, 90, { colSpan: 3, rowSpan: 3 }],
    ['far up is at least one row', 'bottom', 0, -1000, { colSpan: 3, rowSpan: 1 }],
    ['far down is at most six rows', 'bottom', 0, 5000, { colSpan: 3, rowSpan: 6 }],
    ['one more column to the right', 'right', 116, 999, { colSpan: 4, rowSpan: 2 }],
    ['far right is at most nine columns', 'right', 5000, 0, { colSpan: 9, rowSpan: 2 }],
    ['the corner changes both', 'corner', -116, 96, { colSpan: 2, rowSpan: 3 }],
  ] as const)('%s', (_name, edge, dx, dy, spans) => {
    expect(resizeSpans(edge, start, dx, dy)).toEqual(spans);
  });

  test('three rows are stored as 240 px', () => {
    expect(heightOfRows(3)).toBe(240);
  });
});

describe('values no card can have', () => {
  const hostile: unknown[] = [1e308, -1e308, NaN, Infinity, -Infinity, '5', {}, [3], -4, 0.5];
  test.each(
    (['colSpan', 'minHeight', 'gridRow', 'gridCol'] as const).flatMap((field) =>
      hostile.map((value) => [field, value] as const),
    ),
  )('a %s of %j gives a placement inside the grid', (field, value) => {
    const fixedCell = field === 'gridRow' || field === 'gridCol' ? { gridRow: 2, gridCol: 2 } : {};
    const cards = [card('a', { ...fixedCell, [field]: value }), card('b')];
    const { placements, maxRow } = layoutChannelGrid(cards);
    for (const p of placements.values()) {
      expect(p.colSpan).toBeGreaterThanOrEqual(1);
      expect(p.colSpan).toBeLessThanOrEqual(GRID_COLUMNS);
      expect(p.rowSpan).toBeGreaterThanOrEqual(1);
      expect(p.rowSpan).toBeLessThanOrEqual(MAX_ROW_SPAN);
      expect(p.height).toBeLessThanOrEqual(MAX_CARD_HEIGHT);
    }
    expect(maxRow).toBeLessThanOrEqual(MAX_GRID_ROW + MAX_ROW_SPAN);
    expect(findEmptyGridCells(placements.values(), maxRow, 2).length).toBeLessThanOrEqual(
      (MAX_GRID_ROW + MAX_ROW_SPAN + 2) * GRID_COLUMNS,
    );
  });
});
