import { describe, expect, test } from 'vitest';
import { parseRecord } from '../../shell/records/check';
import { expectFields } from '../../test/records';
import { boardPostSchema } from './records';

const thin = { id: 'p1', type: 'TEXT', createdAt: '2026-01-01T00:00:00Z' };
const read = (value: unknown) => parseRecord(boardPostSchema, value, 'test post');

describe('board post records', () => {
  test.each([
    ['a thin post', thin, { title: undefined, user: undefined }],
    [
      'a poll with its tally',
      { ...thin, type: 'POLL', content: '["a","b"]', _voteCount: { 0: 2, 1: 1e308 }, _myVote: 1 },
      { _voteCount: { 0: 2, 1: Number.MAX_SAFE_INTEGER }, _myVote: 1 },
    ],
    [
      'a title and author that are objects',
      { ...thin, title: { t: 1 }, user: { username: {} } },
      { title: undefined, user: undefined },
    ],
    ['a content that is an object', { ...thin, content: { c: 1 } }, { content: undefined }],
    ['a vote out of range', { ...thin, _myVote: 1e308 }, { _myVote: 5 }],
    [
      'a tally with a bad count',
      { ...thin, _voteCount: { 0: 'x', 1: 3 } },
      { _voteCount: { 1: 3 } },
    ],
  ])('%s', (_, value, expected) => {
    expectFields(read(value), expected);
  });

  test.each([
    ['an unknown type', { ...thin, type: 'VIDEO' }],
    ['no id', { type: 'TEXT', createdAt: thin.createdAt }],
    ['a creation time that is no time', { ...thin, createdAt: 12 }],
    ['a number', 5],
  ])('is dropped with %s', (_, value) => {
    expect(read(value)).toBeUndefined();
  });
});
