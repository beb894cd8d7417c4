import { describe, expect, test } from 'vitest';
import { noteAppended, startsWithAll } from './messageLineage';
import type { Message } from './types';

const message = (id: string) => ({ id, content: id }) as Message;
const appended = (list: Message[], ...ids: string[]) => {
  const next = [...list, ...ids.map(message)];
  noteAppended(list, next);
  return next;
};

describe('lists grown at their end', () => {
  const first = [message('a'), message('b')];
  const second = appended(first, 'c');
  const third = appended(second, 'd', 'e');
  // The first list added to again: a list of its own, which the others do not start with.
  const branch = appended(first, 'x');
  const copy = [...first];
  const edited = [first[0]!, message('b')];

  test.each([
    ['a list grown twice, and the first', third, first, true],
    ['a list grown once, and the one before', second, first, true],
    ['the first, and a list grown from it', first, second, false],
    ['a list made from the first later, and the first', branch, first, true],
    ['that list and one grown from the first before it', branch, second, false],
    ['a list grown from the first before, and that list', third, branch, false],
    ['a list holding the same messages, not grown', copy, first, true],
    ['a list with one message made anew', edited, first, false],
    ['the same list', third, third, true],
  ])('%s: %s', (_name, list, start, expected) => {
    expect(startsWithAll(list, start)).toBe(expected);
  });
});
