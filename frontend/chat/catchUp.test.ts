import { expect, test } from 'vitest';
import { mergeNewestPage } from './catchUp';
import type { Message } from './types';

const at = (minute: number) => new Date(Date.UTC(2026, 0, 1, 12, minute)).toISOString();
const m = (n: number, content = `m${n}`): Message => ({
  id: `m${n}`,
  userId: 'u-bo',
  content,
  createdAt: at(n),
});
const ids = (list: readonly Message[]) => list.map((x) => x.id);

test.each([
  // held, page (oldest first), complete, list, missed, replaced
  [
    'the missed ones follow what is held, once',
    [1, 2, 3],
    [2, 3, 4, 5],
    false,
    [1, 2, 3, 4, 5],
    [4, 5],
    false,
  ],
  ['a page with nothing new changes nothing', [1, 2], [1, 2], true, [1, 2], [], false],
  [
    'one deleted meanwhile leaves the page span',
    [1, 2, 3],
    [1, 3, 4],
    false,
    [1, 3, 4],
    [4],
    false,
  ],
  ['a page past a gap replaces what was held', [1, 2], [5, 6], false, [5, 6], [5, 6], true],
  ['a whole history with a gap is still whole', [1, 2], [5, 6], true, [5, 6], [5, 6], false],
  ['an empty history counts every message', [], [1, 2], true, [1, 2], [1, 2], false],
  ['an empty whole history empties the list', [1, 2], [], true, [], [], false],
] as const)('%s', (_name, held, page, complete, list, missed, replaced) => {
  const caught = mergeNewestPage(
    held.map((n) => m(n)),
    page.map((n) => m(n)),
    complete,
  );
  expect(ids(caught.list)).toEqual(list.map((n) => `m${n}`));
  expect(ids(caught.missed)).toEqual(missed.map((n) => `m${n}`));
  expect(caught.replaced).toBe(replaced);
});

test('an edit made meanwhile shows; a live arrival newer than the page stays after it', () => {
  const caught = mergeNewestPage([m(1), m(2, 'before'), m(9)], [m(1), m(2, 'after'), m(3)], false);
  expect(caught.list.map((x) => x.content)).toEqual(['m1', 'after', 'm3', 'm9']);
  expect(ids(caught.missed)).toEqual([]);
});
