import { closestCenter, type ClientRect, type CollisionDetection } from '@dnd-kit/core';
import { describe, expect, test } from 'vitest';
import { cardRect, cellRect, closestCell } from './closestCell';

type Args = Parameters<CollisionDetection>[0];

/** Rects as measured ones behave: fixed where measured, moved by the scroll since. */
function measured(scroll: { x: number; y: number }, cells: Array<[string, number, number]>) {
  const rects: Args['droppableRects'] = new Map();
  for (const [id, x, y] of cells) {
    const at = { x: scroll.x, y: scroll.y };
    const rect = {
      width: 100,
      height: 80,
      get left() {
        return x + at.x - scroll.x;
      },
      get right() {
        return x + 100 + at.x - scroll.x;
      },
      get top() {
        return y + at.y - scroll.y;
      },
      get bottom() {
        return y + 80 + at.y - scroll.y;
      },
    };
    rects.set(id, rect);
  }
  return rects;
}

const box = (x: number, y: number): ClientRect => ({
  left: x,
  top: y,
  width: 100,
  height: 80,
  right: x + 100,
  bottom: y + 80,
});

const GRID: Array<[string, number, number]> = [];
for (let row = 0; row < 6; row += 1)
  for (let col = 0; col < 4; col += 1) GRID.push([`cell-${row}-${col}`, col * 116, row * 96]);

describe('closestCell', () => {
  // Each step scrolls first, then asks with the dragged card at a place on the screen.
  test.each([
    { scroll: { x: 0, y: 0 }, at: [10, 10] },
    { scroll: { x: 0, y: 0 }, at: [240, 300] },
    { scroll: { x: 0, y: 200 }, at: [240, 300] },
    { scroll: { x: 0, y: 200 }, at: [-50, -40] },
    { scroll: { x: 30, y: 350 }, at: [300, 100] },
    { scroll: { x: 0, y: 0 }, at: [300, 460] },
  ])('picks what closestCenter picks, scrolled by $scroll', ({ scroll, at }) => {
    const now = { x: 0, y: 0 };
    const rects = measured(now, GRID);
    const containers = GRID.map(([id]) => ({ id })) as unknown as Args['droppableContainers'];
    const ask = (x: number, y: number): Args => ({
      active: {} as Args['active'],
      collisionRect: box(x, y),
      droppableRects: rects,
      droppableContainers: containers,
      pointerCoordinates: null,
    });
    // A first call copies the rects before the scroll; later calls must follow it.
    closestCell(ask(0, 0));
    Object.assign(now, scroll);
    const args = ask(at[0]!, at[1]!);
    const expected = closestCenter(args);
    const got = closestCell(args);
    expect(got.map((c) => c.id)).toEqual(expected.map((c) => c.id));
    expect(got[0]?.data?.value).toBeCloseTo(expected[0]!.data!.value as number);
  });

  test('a new measurement is copied afresh', () => {
    const scroll = { x: 0, y: 0 };
    const args = (cells: Array<[string, number, number]>): Args => ({
      active: {} as Args['active'],
      collisionRect: box(0, 0),
      droppableRects: measured(scroll, cells),
      droppableContainers: cells.map(([id]) => ({ id })) as unknown as Args['droppableContainers'],
      pointerCoordinates: null,
    });
    expect(
      closestCell(
        args([
          ['a', 0, 0],
          ['b', 500, 0],
        ]),
      )[0]?.id,
    ).toBe('a');
    expect(
      closestCell(
        args([
          ['a', 500, 0],
          ['b', 0, 0],
        ]),
      )[0]?.id,
    ).toBe('b');
    expect(closestCell({ ...args([]) })).toEqual([]);
  });
});

describe('a grid standing for its empty cells', () => {
  // Nine columns of 100 px with 16 px gaps; rows of 80 px with 16 px gaps.
  const gridBox = (top: number): ClientRect => ({
    left: 0,
    top,
    width: 1028,
    height: 400,
    right: 1028,
    bottom: top + 400,
  });
  const grid = {
    id: 'grid-s1',
    data: {
      current: {
        kind: 'grid',
        sectionKey: 's1',
        cells: [
          { row: 1, col: 4 },
          { row: 2, col: 4 },
          { row: 3, col: 9 },
        ],
      },
    },
  };
  const card = {
    id: 'card-c1',
    data: { current: { kind: 'card', channelId: 'c1', row: 1, col: 1 } },
  };
  const ask = (x: number, y: number, gridTop = 0): Args => ({
    active: {} as Args['active'],
    collisionRect: { ...box(x, y), width: 100, height: 80, right: x + 100, bottom: y + 80 },
    droppableRects: new Map([
      ['grid-s1', gridBox(gridTop)],
      ['card-c1', { ...box(0, gridTop), width: 332, right: 332 }],
    ]),
    droppableContainers: [grid, card] as unknown as Args['droppableContainers'],
    pointerCoordinates: null,
  });

  test.each([
    { name: 'on a cell', at: [348, 96], top: 0, target: { kind: 'cell', row: 2, col: 4 } },
    { name: 'near the far cell', at: [900, 200], top: 0, target: { kind: 'cell', row: 3, col: 9 } },
    { name: 'on the card', at: [110, 0], top: 0, target: { kind: 'card', channelId: 'c1' } },
    { name: 'on a cell of a grid further down', at: [348, 596], top: 500, target: { row: 2 } },
  ])('the dragged card $name drops there', ({ at, top, target }) => {
    const [first] = closestCell(ask(at[0]!, at[1]!, top));
    expect(first?.data?.target).toMatchObject(target);
  });

  test('every card among many carries its own target, in closestCenter order', () => {
    const cards = Array.from({ length: 300 }, (_, i) => ({
      id: `card-c${i}`,
      data: { current: { kind: 'card', channelId: `c${i}`, row: 1 + i, col: 1 } },
    }));
    const rects = new Map(cards.map((c, i) => [c.id, box(2000, i * 96)]));
    const args: Args = {
      active: {} as Args['active'],
      collisionRect: box(2000, 40 * 96),
      droppableRects: rects,
      droppableContainers: cards as unknown as Args['droppableContainers'],
      pointerCoordinates: null,
    };
    const got = closestCell(args);
    expect(got.map((c) => c.id)).toEqual(closestCenter(args).map((c) => c.id));
    for (const collision of got)
      expect(collision.data?.target).toMatchObject({ channelId: String(collision.id).slice(5) });
    expect(got[0]?.data?.target).toMatchObject({ channelId: 'c40', row: 41 });
  });

  test('among many grids, the closest empty cell of any of them is found', () => {
    // Three sections one below the other, each with a few scattered empty cells; the last one's
    // cells reach below its measured box.
    const sections = [0, 1, 2].map((i) => ({
      id: `grid-s${i}`,
      top: i * 500,
      data: {
        current: {
          kind: 'grid',
          sectionKey: `s${i}`,
          cells: [
            { row: 1 + i, col: 9 - 3 * i },
            { row: 4, col: 1 + 4 * i },
            { row: 5 + i * 2, col: 5 },
          ],
        },
      },
    }));
    const rects = new Map(sections.map((g) => [g.id, gridBox(g.top)]));
    const brute = (x: number, y: number) => {
      let found = { value: Infinity, sectionKey: '', row: 0, col: 0 };
      for (const g of sections)
        for (const { row, col } of g.data.current.cells) {
          const c = cellRect(gridBox(g.top), row, col);
          const value = Math.hypot(c.left + 50 - (x + 50), c.top + 40 - (y + 40));
          if (value < found.value)
            found = { value, sectionKey: g.data.current.sectionKey, row, col };
        }
      return found;
    };
    for (const [x, y] of [
      [0, 0],
      [900, 0],
      [400, 450],
      [0, 700],
      [600, 1100],
      [300, 1500],
      [-200, 2400],
    ] as const) {
      const [first] = closestCell({
        active: {} as Args['active'],
        collisionRect: box(x, y),
        droppableRects: rects,
        droppableContainers: sections as unknown as Args['droppableContainers'],
        pointerCoordinates: null,
      });
      const { sectionKey, row, col, value } = brute(x, y);
      expect(first?.data?.target).toEqual({ kind: 'cell', sectionKey, row, col });
      expect(first?.data?.value).toBeCloseTo(value);
    }
  });

  test('the cells are placed on the grid lines of the measured grid', () => {
    expect(cellRect(gridBox(40), 2, 4)).toEqual({
      left: 348,
      top: 136,
      width: 100,
      height: 80,
      right: 448,
      bottom: 216,
    });
  });
});

describe('a grid standing for its cards', () => {
  // Nine columns of 100 px with 16 px gaps; rows of 80 px with 16 px gaps, from the top at 0.
  const gridBox: ClientRect = {
    left: 0,
    top: 0,
    width: 1028,
    height: 400,
    right: 1028,
    bottom: 400,
  };
  const grid = (cards: object[], cells: object[] = []) => ({
    id: 'grid-s1',
    data: { current: { kind: 'grid', sectionKey: 's1', cells, cards } },
  });
  const wide = { channelId: 'wide', row: 1, col: 1, colSpan: 3, rowSpan: 2 };
  const tall = { channelId: 'tall', row: 1, col: 7, colSpan: 3, rowSpan: 4 };
  const ask = (x: number, y: number, g: ReturnType<typeof grid>): Args => ({
    active: {} as Args['active'],
    collisionRect: box(x, y),
    droppableRects: new Map([['grid-s1', { ...gridBox }]]),
    droppableContainers: [g] as unknown as Args['droppableContainers'],
    pointerCoordinates: null,
  });

  test.each([
    // wide covers 0-332 × 0-176: its centre is at (166, 88); the dragged box's centre is at +50, +40.
    {
      name: 'on the wide card',
      at: [116, 48],
      target: { kind: 'card', channelId: 'wide' },
      value: 0,
    },
    // tall covers 696-1028 × 0-368: its centre is at (862, 184).
    {
      name: 'on the tall card',
      at: [812, 144],
      target: { kind: 'card', channelId: 'tall' },
      value: 0,
    },
    { name: 'nearer the cell', at: [348, 0], target: { kind: 'cell', row: 1, col: 4 } },
  ])('the dragged card $name drops there', ({ at, target, value }) => {
    const [first] = closestCell(ask(at[0]!, at[1]!, grid([wide, tall], [{ row: 1, col: 4 }])));
    expect(first?.data?.target).toMatchObject(target);
    if (value !== undefined) expect(first?.data?.value).toBeCloseTo(value);
  });

  test('a card carries the row and column it was placed at', () => {
    const [first] = closestCell(ask(812, 144, grid([wide, tall])));
    expect(first?.data?.target).toEqual({ kind: 'card', channelId: 'tall', row: 1, col: 7 });
    expect(first?.id).toBe('grid-s1');
  });

  test('a card and a cell as close as each other: the card wins', () => {
    // A one-cell card at row 1, column 1 and an empty cell at row 1, column 3: the dragged
    // box's centre halfway between their centres.
    const small = { channelId: 'small', row: 1, col: 1, colSpan: 1, rowSpan: 1 };
    const [first] = closestCell(ask(116, 0, grid([small], [{ row: 1, col: 3 }])));
    expect(first?.data?.target).toMatchObject({ kind: 'card', channelId: 'small' });
  });

  test('a card reaching past column 9 is measured up to column 9', () => {
    expect(cardRect(gridBox, { channelId: 'x', row: 2, col: 8, colSpan: 4, rowSpan: 1 })).toEqual({
      left: 812,
      top: 96,
      width: 216,
      height: 80,
      right: 1028,
      bottom: 176,
    });
  });

  test('a card below the measured box still counts', () => {
    const low = { channelId: 'low', row: 8, col: 1, colSpan: 3, rowSpan: 2 };
    const [first] = closestCell(ask(116, 8 * 96, grid([low], [{ row: 1, col: 9 }])));
    expect(first?.data?.target).toMatchObject({ kind: 'card', channelId: 'low' });
  });
});
