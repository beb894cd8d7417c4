import { describe, expect, test } from 'vitest';
import { cameraColumns, gridLayout, isCompact, readChatOpen, writeChatOpen } from './layout';

test.each([
  [1, 96, 48, 'row'],
  [4, 96, 48, 'row'],
  [5, 72, 32, 'four'],
  [8, 72, 32, 'four'],
  [9, 56, 24, 'four-wide-five'],
])('a grid of %i: %i px avatars, %i px gaps', (count, avatar, gap, columns) => {
  expect(gridLayout(count)).toEqual({ avatar, gap, columns });
});

test.each([
  [1, 1],
  [2, 2],
  [4, 2],
  [5, 3],
])('%i cameras in %i columns', (count, columns) => {
  expect(cameraColumns(count)).toBe(columns);
});

describe('compact messages', () => {
  const at = (minutes: number, userId = 'u-a') => ({
    userId,
    createdAt: new Date(Date.UTC(2024, 0, 1, 12, minutes)).toISOString(),
  });
  test.each([
    ['same user 4 minutes later', at(0), at(4), true],
    ['same user 6 minutes later', at(0), at(6), false],
    ['another user 1 minute later', at(0), at(1, 'u-b'), false],
    ['the first message', undefined, at(0), false],
  ])('%s', (_name, previous, message, compact) => {
    expect(isCompact(previous, message)).toBe(compact);
  });
});

test('the chat panel state survives a restart; unreadable reads as closed', () => {
  expect(readChatOpen()).toBe(false);
  writeChatOpen(true);
  expect(localStorage.getItem('brivan_voice_chat_open')).toBe('true');
  expect(readChatOpen()).toBe(true);
  localStorage.setItem('brivan_voice_chat_open', '{oops');
  expect(readChatOpen()).toBe(false);
});
