import { renderHook } from '@testing-library/react';
import { beforeEach, expect, test } from 'vitest';
import { useServerStore } from '../servers/useServerStore';
import type { User } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';
import type { Message } from './types';
import { useSenderEntries } from './useSenderEntries';

const message = (userId: string, avatarUrl: string): Message => ({
  id: `m-${userId}`,
  userId,
  user: { id: userId, username: userId, displayName: null, avatarUrl },
  content: 'hi',
  createdAt: '2026-01-01T00:00:00Z',
});

beforeEach(() => {
  useServerStore.getState().reset();
  useAuthStore.setState({ user: { id: 'me', username: 'me', avatarUrl: '/new.png' } as User });
});

test("one's own messages show the picture just set; others keep the one they carry", () => {
  const messages = [message('me', '/old.png'), message('ada', '/ada.png')];
  const { result } = renderHook(() => useSenderEntries(messages));
  expect(result.current.get('me')?.avatar).toBe('/new.png');
  expect(result.current.get('ada')?.avatar).toBe('/ada.png');
});

test('messages from known authors keep the same entries; a new author, or a list made anew, is read', () => {
  const first = [message('ada', '/ada.png'), message('bo', '/bo.png')];
  const { result, rerender } = renderHook(({ list }) => useSenderEntries(list), {
    initialProps: { list: first },
  });
  const entries = result.current;
  rerender({ list: [...first, message('ada', '/later.png')] });
  expect(result.current).toBe(entries);
  const grown = [...first, message('ada', '/later.png'), message('cy', '/cy.png')];
  rerender({ list: grown });
  expect(result.current).not.toBe(entries);
  expect(['ada', 'bo', 'cy'].every((id) => result.current.has(id))).toBe(true);
  expect(result.current.get('cy')?.avatar).toBe('/cy.png');
  expect(result.current.get('ada')?.avatar).toBe('/ada.png');
  // Another list (a channel switch) is read from its start: bo and cy are not in it.
  rerender({ list: [message('dee', '/dee.png')] });
  expect(result.current.has('bo')).toBe(false);
  expect(result.current.get('dee')?.avatar).toBe('/dee.png');
});
