import { describe, expect, test } from 'vitest';
import { parseRecord } from '../shell/records/check';
import { expectFields } from '../test/records';
import {
  categorySchema,
  channelReorderItemSchema,
  channelSchema,
  roleSchema,
  serverMemberSchema,
  serverSchema,
} from './records';

const read = (schema: Parameters<typeof parseRecord>[0], value: unknown) =>
  parseRecord(schema, value, 'test record') as Record<string, unknown> | undefined;

describe('channel records', () => {
  const thin = { id: 'c1', serverId: 's1', name: 'general' };
  test.each([
    [
      'a full record',
      { ...thin, type: 'VOICE', position: 2, colSpan: 4, minHeight: 240 },
      { type: 'VOICE', position: 2, colSpan: 4, minHeight: 240 },
    ],
    [
      'a thin record takes the defaults',
      thin,
      {
        type: 'TEXT',
        position: 0,
        colSpan: undefined,
        minHeight: undefined,
        gridRow: undefined,
        topic: undefined,
      },
    ],
    ['an unknown type reads as text', { ...thin, type: 'HOLOGRAM' }, { type: 'TEXT' }],
    ['a huge height is clamped', { ...thin, minHeight: 1e308 }, { minHeight: 480 }],
    ['a negative span is clamped', { ...thin, colSpan: -4 }, { colSpan: 1 }],
    ['a span of text is left out', { ...thin, colSpan: 'wide' }, { colSpan: undefined }],
    ['a far row is clamped', { ...thin, gridRow: 1e9, gridCol: 50 }, { gridRow: 500, gridCol: 9 }],
    ['a huge position is clamped', { ...thin, position: -1e308 }, { position: -1_000_000 }],
    [
      'a topic or icon that is an object is left out',
      { ...thin, topic: { a: 1 }, icon: [1] },
      { topic: undefined, icon: undefined },
    ],
    [
      'a malformed embedded category is left out',
      { ...thin, category: { id: 5 } },
      { category: undefined },
    ],
  ])('%s', (_, value, expected) => {
    expectFields(read(channelSchema, value), expected);
  });

  test.each([
    ['no id', { serverId: 's1', name: 'x' }],
    ['a name that is an object', { ...thin, name: { text: 'x' } }],
    ['a name of a megabyte', { ...thin, name: 'x'.repeat(1 << 20) }],
    ['a number', 5],
    ['a list', [thin]],
    ['null', null],
  ])('is dropped with %s', (_, value) => {
    expect(read(channelSchema, value)).toBeUndefined();
  });
});

describe('the other server records', () => {
  test.each([
    [
      'a thin server',
      serverSchema,
      { id: 's', name: 'S', ownerId: 'u' },
      { memberCount: 0, isPublic: undefined, customBackgroundSize: undefined },
    ],
    [
      'a background size out of range',
      serverSchema,
      { id: 's', name: 'S', ownerId: 'u', customBackgroundSize: 1e6 },
      { customBackgroundSize: 200 },
    ],
    ['a thin category', categorySchema, { id: 'k', name: 'K' }, { position: 0, color: undefined }],
    [
      'a role with a malformed permission',
      roleSchema,
      { id: 'r', name: 'R', permissions: { manage_server: true, kick_members: 'yes' } },
      { permissions: { manage_server: true } },
    ],
    [
      'a member with a malformed role and user',
      serverMemberSchema,
      { id: 'm', userId: 'u', roles: [null, { id: 'r', name: 'R' }], user: { id: 'u' } },
      { roles: [{ id: 'r' }], user: undefined },
    ],
    [
      'a reorder item with a huge height',
      channelReorderItemSchema,
      { id: 'c', position: 1, minHeight: 1e308 },
      { minHeight: 480 },
    ],
    [
      'a reorder item that detaches',
      channelReorderItemSchema,
      { id: 'c', position: 1, categoryId: null },
      { categoryId: null },
    ],
  ])('%s', (_, schema, value, expected) => {
    expectFields(read(schema, value), expected);
  });

  test.each([
    ['a server without owner', serverSchema, { id: 's', name: 'S' }],
    ['a category whose name is a number', categorySchema, { id: 'k', name: 5 }],
    ['a reorder item without position', channelReorderItemSchema, { id: 'c' }],
    [
      'a reorder item with a position of text',
      channelReorderItemSchema,
      { id: 'c', position: '1' },
    ],
  ])('drops %s', (_, schema, value) => {
    expect(read(schema, value)).toBeUndefined();
  });

  test('a reorder item keeps only the fields it carries', () => {
    expect(
      Object.keys(
        read(channelReorderItemSchema, { id: 'c', position: 1, colSpan: 'x', gridRow: {} }) ?? {},
      ),
    ).toEqual(['id', 'position']);
  });
});
