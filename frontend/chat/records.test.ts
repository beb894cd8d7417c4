import { describe, expect, test } from 'vitest';
import { parseRecord } from '../shell/records/check';
import { expectFields } from '../test/records';
import { linkPreviewSchema, messagePageSchema, messageSchema } from './records';

const thin = { id: 'm1', userId: 'u1', createdAt: '2026-01-01T00:00:00Z' };
const read = (value: unknown) => parseRecord(messageSchema, value, 'test message');

describe('message records', () => {
  test.each([
    [
      'a thin message reads as empty text',
      thin,
      { content: '', isPinned: undefined, editedAt: undefined, replyTo: undefined },
    ],
    [
      'a full message',
      {
        ...thin,
        content: 'hi',
        user: { username: 'ana', avatarUrl: '/a.png' },
        attachments: [{ url: '/f', name: 'f.txt', size: 3 }],
        reactions: { '👍': ['u2'] },
        replyTo: { user: { username: 'bo' }, content: 'yo' },
      },
      {
        content: 'hi',
        user: { username: 'ana', avatarUrl: '/a.png' },
        attachments: [{ url: '/f', name: 'f.txt', size: 3 }],
        reactions: { '👍': ['u2'] },
        replyTo: { user: { username: 'bo' }, content: 'yo' },
      },
    ],
    ['a content that is an object reads as empty', { ...thin, content: { a: 1 } }, { content: '' }],
    [
      'attachments of text are left out',
      { ...thin, attachments: 'file' },
      { attachments: undefined },
    ],
    [
      'attachments of nulls are dropped one by one',
      { ...thin, attachments: [null, { url: '/f', name: 'f', size: 1e308 }] },
      { attachments: [{ url: '/f', name: 'f', size: Number.MAX_SAFE_INTEGER }] },
    ],
    [
      'twenty thousand attachments are left out',
      { ...thin, attachments: Array(20_000).fill(null) },
      { attachments: undefined },
    ],
    [
      'a reply whose text is a number keeps only its author',
      { ...thin, replyTo: { content: 5, user: { username: 'bo' } } },
      { replyTo: { user: { username: 'bo' } } },
    ],
    ['a reply that is a number is left out', { ...thin, replyTo: 7 }, { replyTo: undefined }],
    [
      'an avatar that is an object is left out',
      { ...thin, user: { username: 'ana', avatarUrl: {} } },
      { user: { username: 'ana' } },
    ],
    ['an author without a name is left out', { ...thin, user: { id: 'u1' } }, { user: undefined }],
    [
      'reactions with malformed users',
      { ...thin, reactions: { '👍': [null, 'u2'], '🔥': 'u3', '❤️': [] } },
      { reactions: { '👍': ['u2'] } },
    ],
    [
      'an edit time that is no time',
      { ...thin, editedAt: 'soon', isPinned: 'yes' },
      { editedAt: undefined, isPinned: undefined },
    ],
  ])('%s', (_, value, expected) => {
    expectFields(read(value), expected);
  });

  test.each([
    ['no id', { userId: 'u1', createdAt: thin.createdAt }],
    ['an author id that is a number', { ...thin, userId: 5 }],
    ['a creation time that is no time', { ...thin, createdAt: 'not a date' }],
    ['a text of a megabyte', { ...thin, content: 'x'.repeat(1 << 20) }],
    ['a string', 'message'],
    ['a list', [thin]],
  ])('is dropped with %s', (_, value) => {
    expect(read(value)).toBeUndefined();
  });
});

describe('message pages and link previews', () => {
  test('a page keeps its good messages and takes the defaults', () => {
    expect(parseRecord(messagePageSchema, { messages: [thin, { id: 5 }] }, 'test page')).toEqual(
      expect.objectContaining({
        messages: [expect.objectContaining({ id: 'm1' })],
        nextCursor: null,
        hasMore: false,
      }),
    );
  });

  test.each([
    [{ url: 'https://a.example' }, { url: 'https://a.example' }],
    [{ url: 'https://a.example', title: { t: 1 }, image: 5 }, { url: 'https://a.example' }],
    [{ title: 'no address' }, undefined],
  ])('a preview %j reads as %j', (value, expected) => {
    const preview = parseRecord(linkPreviewSchema, value, 'test preview');
    if (expected) expect(preview).toMatchObject(expected);
    else expect(preview).toBeUndefined();
  });
});
