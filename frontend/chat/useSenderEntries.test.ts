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
