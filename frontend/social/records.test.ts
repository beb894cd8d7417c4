import { describe, expect, test } from 'vitest';
import { parseRecord } from '../shell/records/check';
import { expectFields } from '../test/records';
import { dmChannelSchema, dmMemberSchema, friendRequestSchema, friendSchema } from './records';

const at = '2026-01-01T00:00:00Z';

describe('direct-message and friend records', () => {
  test.each([
    [
      'a thin DM channel',
      dmChannelSchema,
      { id: 'd', members: [] },
      { members: [], lastMessage: undefined },
    ],
    [
      'a DM channel with a bad member',
      dmChannelSchema,
      { id: 'd', members: [null, { userId: 'u' }, { userId: 4 }] },
      { members: [{ userId: 'u' }] },
    ],
    [
      'a last message of the wrong shape',
      dmChannelSchema,
      { id: 'd', members: [], lastMessage: 'hi' },
      { lastMessage: undefined },
    ],
    [
      'a member with a malformed cosmetic',
      dmMemberSchema,
      { userId: 'u', activeNameColor: { id: 1 } },
      { activeNameColor: undefined },
    ],
    [
      'a friend with an unknown status',
      friendSchema,
      { id: 'u', username: 'ana', status: 'FLYING' },
      { status: 'OFFLINE' },
    ],
    [
      'a request with a bad requester',
      friendRequestSchema,
      { id: 'r', requesterId: 'a', addresseeId: 'b', createdAt: at, requester: { id: 'a' } },
      { requester: undefined, status: 'PENDING' },
    ],
  ])('%s', (_, schema, value, expected) => {
    expectFields(parseRecord(schema, value, 'test record'), expected);
  });

  test.each([
    ['a DM channel without members', dmChannelSchema, { id: 'd' }],
    [
      'a DM channel with twenty thousand members',
      dmChannelSchema,
      { id: 'd', members: Array(20_000).fill({ userId: 'u' }) },
    ],
    ['a friend without a user name', friendSchema, { id: 'u' }],
    ['a friend whose name is a megabyte', friendSchema, { id: 'u', username: 'x'.repeat(1 << 20) }],
    [
      'a request without an addressee',
      friendRequestSchema,
      { id: 'r', requesterId: 'a', createdAt: at },
    ],
  ])('drops %s', (_, schema, value) => {
    expect(parseRecord(schema, value, 'test record')).toBeUndefined();
  });
});
