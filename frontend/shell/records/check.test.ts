import { afterEach, describe, expect, test, vi } from 'vitest';
import {
  boundedNumber,
  id,
  integerOr,
  isoDate,
  isoDateOr,
  MAX_ID,
  listOf,
  listOr,
  mapOf,
  oneOf,
  parseList,
  parseRecord,
  text,
  textOr,
  v,
} from './check';

const read = (schema: v.GenericSchema, value: unknown) => {
  const result = v.safeParse(schema, value);
  return result.success ? { ok: result.output } : 'fails';
};

describe('the field readers', () => {
  test.each([
    ['a text within its bound', text(3), 'abc', { ok: 'abc' }],
    ['a text past its bound', text(3), 'abcd', 'fails'],
    ['a number as text', text(3), 5, 'fails'],
    ['an empty id', id(), '', 'fails'],
    ['an object as id', id(), { id: 'x' }, 'fails'],
    ['null as text', text(3), null, 'fails'],
    ['an id at its bound', id(), 'x'.repeat(MAX_ID), { ok: 'x'.repeat(MAX_ID) }],
    ['an id past its bound', id(), 'x'.repeat(MAX_ID + 1), 'fails'],
    ['a time as a number', isoDate(), 1_700_000_000_000, 'fails'],
    ['a time past 64 characters', isoDate(), `2026-01-01${' '.repeat(60)}`, 'fails'],
    ['a huge number, clamped', boundedNumber(0, 10), 1e308, { ok: 10 }],
    ['a negative number, clamped', boundedNumber(0, 10), -5, { ok: 0 }],
    ['infinity', boundedNumber(0, 10), Infinity, 'fails'],
    ['NaN', boundedNumber(0, 10), NaN, 'fails'],
    ['a number as text for a number', boundedNumber(0, 10), '5', 'fails'],
    ['an optional whole number, rounded', integerOr(1, 9, null), 2.6, { ok: 3 }],
    ['an optional number of the wrong type', integerOr(1, 9, null), 'x', { ok: null }],
    ['an optional number absent', integerOr(1, 9, 3), undefined, { ok: 3 }],
    ['an optional text too long', textOr(3, ''), 'abcd', { ok: '' }],
    ['a time', isoDateOr(null), '2026-01-01T00:00:00Z', { ok: '2026-01-01T00:00:00Z' }],
    ['a text that is no time', isoDateOr(null), 'yesterday', { ok: null }],
    ['a known value', oneOf(['A', 'B'], 'A'), 'B', { ok: 'B' }],
    ['an unknown value', oneOf(['A', 'B'], 'A'), 'C', { ok: 'A' }],
    ['a list without its bad items', listOf(id(), 5), ['a', null, 5, 'b'], { ok: ['a', 'b'] }],
    ['a list past its bound', listOf(id(), 3), ['a', 'b', 'c', 'd'], 'fails'],
    ['an optional list that is text', listOr(id(), []), 'abc', { ok: [] }],
    [
      'a map without its bad entries',
      mapOf(v.boolean(), 3),
      { a: true, b: 1 },
      { ok: { a: true } },
    ],
    ['a map that is a list', mapOf(v.boolean(), 3), [true], 'fails'],
    ['a map past its bound', mapOf(v.boolean(), 1), { a: true, b: true }, 'fails'],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toEqual(expected);
  });
});

describe('parseRecord', () => {
  afterEach(() => vi.restoreAllMocks());
  const schema = v.object({ id: id() });

  test('answers the checked record, or nothing for one that fails', () => {
    expect(parseRecord(schema, { id: 'a', extra: 1 }, 'thing')).toEqual({ id: 'a' });
    expect(parseRecord(schema, { id: 5 }, 'thing')).toBeUndefined();
    expect(parseRecord(schema, null, 'thing')).toBeUndefined();
  });

  test('reports the first failure of each kind of record once', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    parseRecord(schema, 'x', 'kind one');
    parseRecord(schema, 7, 'kind one');
    parseRecord(schema, [], 'kind two');
    expect(warn).toHaveBeenCalledTimes(2);
  });

  test('parseList keeps the good items and reads anything but a list as none', () => {
    expect(parseList(schema, [{ id: 'a' }, { id: '' }, null], 'thing')).toEqual([{ id: 'a' }]);
    expect(parseList(schema, { id: 'a' }, 'thing')).toEqual([]);
  });
});
