import { describe, expect, test } from 'vitest';
import { moveWindow, placeWindow, windowAround, windowAtEnd, type LogWindow } from './logWindow';

/** Held rows named by number: `ids(0, 5)` is r0 … r4. */
const ids = (from: number, to: number) =>
  Array.from({ length: to - from }, (_, i) => `r${from + i}`);
const keys = (list: string[]) => (i: number) => list[i]!;
const span = (w: LogWindow) => [w.start, w.end, w.first, w.last];

describe('the window of held rows', () => {
  test('opens on the newest rows, or on all of them when they are few', () => {
    expect(span(windowAtEnd(1000, 300, keys(ids(0, 1000))))).toEqual([700, 1000, 'r700', 'r999']);
    expect(span(windowAtEnd(40, 300, keys(ids(0, 40))))).toEqual([0, 40, 'r0', 'r39']);
    expect(span(windowAtEnd(0, 300, keys([])))).toEqual([0, 0, undefined, undefined]);
  });

  const held = ids(0, 1000);
  const atEnd = windowAtEnd(1000, 300, keys(held));
  const atTop = { start: 0, end: 300, count: 1000, first: 'r0', last: 'r299' };
  const inside = { start: 400, end: 700, count: 1000, first: 'r400', last: 'r699' };
  test.each([
    {
      what: 'new rows at the end while it holds the newest: they join, the oldest go',
      prev: atEnd,
      next: ids(0, 1010),
      viewLow: true,
      want: [710, 1010, 'r710', 'r1009'],
    },
    {
      what: 'new rows at the end while the view is at its top: they wait outside',
      prev: atEnd,
      next: ids(0, 1010),
      viewLow: false,
      want: [700, 1000, 'r700', 'r999'],
    },
    {
      what: 'an older page while it holds the oldest: the page joins, the newest go',
      prev: atTop,
      next: ids(-50, 1000),
      viewLow: false,
      want: [0, 300, 'r-50', 'r249'],
    },
    {
      what: 'an older page while it holds rows in the middle: it keeps them',
      prev: inside,
      next: ids(-50, 1000),
      viewLow: false,
      want: [450, 750, 'r400', 'r699'],
    },
    {
      what: 'new rows at the end while it holds rows in the middle: it keeps them',
      prev: inside,
      next: ids(0, 1200),
      viewLow: true,
      want: [400, 700, 'r400', 'r699'],
    },
    {
      what: 'its first row deleted: it keeps its last row and its size',
      prev: inside,
      next: held.filter((id) => id !== 'r400'),
      viewLow: true,
      want: [399, 699, 'r399', 'r699'],
    },
    {
      what: 'its last row deleted: it keeps its first row and its size',
      prev: inside,
      next: held.filter((id) => id !== 'r699'),
      viewLow: true,
      want: [400, 700, 'r400', 'r700'],
    },
    {
      what: 'all its rows gone: the newest rows',
      prev: inside,
      next: ids(5000, 5100),
      viewLow: true,
      want: [0, 100, 'r5000', 'r5099'],
    },
  ])('$what', ({ prev, next, viewLow, want }) => {
    expect(span(placeWindow(prev, next.length, keys(next), 300, viewLow))).toEqual(want);
  });

  test('never lets the focused row go, when trimmed or moved', () => {
    const next = ids(0, 1010);
    expect(span(placeWindow(atEnd, 1010, keys(next), 300, true, 705))).toEqual([
      705,
      1010,
      'r705',
      'r1009',
    ]);
    expect(span(moveWindow(inside, true, 100, 300, keys(held), 650))).toEqual([
      300,
      651,
      'r300',
      'r650',
    ]);
  });

  test.each([
    { up: true, from: inside, want: [300, 600, 'r300', 'r599'] },
    { up: false, from: inside, want: [500, 800, 'r500', 'r799'] },
    {
      up: true,
      from: { ...atTop, start: 40, end: 340, first: 'r40', last: 'r339' },
      want: [0, 300, 'r0', 'r299'],
    },
    { up: false, from: atEnd, want: [700, 1000, 'r700', 'r999'] },
  ])('moved up $up by a step stays within the held rows', ({ up, from, want }) => {
    expect(span(moveWindow(from, up, 100, 300, keys(held)))).toEqual(want);
  });

  test('around a row: the row in its middle, within the held rows', () => {
    expect(span(windowAround(500, 1000, 300, keys(held)))).toEqual([350, 650, 'r350', 'r649']);
    expect(span(windowAround(10, 1000, 300, keys(held)))).toEqual([0, 300, 'r0', 'r299']);
    expect(span(windowAround(990, 1000, 300, keys(held)))).toEqual([700, 1000, 'r700', 'r999']);
  });
});
