import { renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { created, fakeIo } from './fakeSocket';
import type { UserStatus } from './presence';

vi.mock('socket.io-client', () => ({ io: fakeIo }));
vi.mock('../session/api', () => ({ api: { get: vi.fn() }, bindApiSession: () => {} }));

const { useAuthStore } = await import('../session/useAuthStore');
const { connectSocket, disconnectSocket } = await import('./socket');
const { useIdlePresence, IDLE_AFTER_MS } = await import('./useIdlePresence');

const socket = () => created[created.length - 1]!;
const presence = () =>
  socket()
    .sentOf('presence:update')
    .map(([, payload]) => payload);
const withStatus = (status: UserStatus) =>
  useAuthStore.setState({
    token: 't',
    isAuthenticated: true,
    user: { id: 'u', email: 'u@b.test', username: 'u', displayName: null, avatarUrl: null, status },
  });

beforeEach(() => {
  vi.useFakeTimers();
  connectSocket();
  socket().receive('connect');
});
afterEach(() => {
  disconnectSocket();
  vi.useRealTimers();
});

test('five minutes without input while online go idle once; the next input comes back', () => {
  withStatus('ONLINE');
  renderHook(() => useIdlePresence());
  vi.advanceTimersByTime(IDLE_AFTER_MS - 1);
  window.dispatchEvent(new Event('mousemove'));
  vi.advanceTimersByTime(IDLE_AFTER_MS - 1);
  expect(presence()).toEqual([]);
  vi.advanceTimersByTime(1);
  expect(presence()).toEqual([{ status: 'IDLE', auto: true }]);
  withStatus('IDLE');
  window.dispatchEvent(new Event('keydown'));
  window.dispatchEvent(new Event('keydown'));
  expect(presence()).toEqual([{ status: 'IDLE', auto: true }, { status: 'ONLINE' }]);
});

test.each(['DO_NOT_DISTURB', 'IDLE', 'IN_GAME'] as const)(
  '%s never goes idle nor online by itself',
  (status) => {
    withStatus(status);
    renderHook(() => useIdlePresence());
    vi.advanceTimersByTime(IDLE_AFTER_MS * 3);
    window.dispatchEvent(new Event('click'));
    expect(presence()).toEqual([]);
  },
);

test('a timer that ends while disconnected sends nothing and sets no flag', () => {
  withStatus('ONLINE');
  const { unmount } = renderHook(() => useIdlePresence());
  socket().receive('disconnect', 'transport close');
  vi.advanceTimersByTime(IDLE_AFTER_MS);
  socket().receive('connect');
  window.dispatchEvent(new Event('mousedown'));
  expect(presence()).toEqual([]);
  unmount();
  vi.advanceTimersByTime(IDLE_AFTER_MS);
  expect(presence()).toEqual([]);
});

test('a record without a status (not loaded yet) never goes idle nor online', () => {
  useAuthStore.setState({
    token: 't',
    isAuthenticated: true,
    user: { id: 'u', email: 'u@b.test', username: 'u', displayName: null, avatarUrl: null },
  });
  renderHook(() => useIdlePresence());
  vi.advanceTimersByTime(IDLE_AFTER_MS * 2);
  window.dispatchEvent(new Event('keydown'));
  expect(presence()).toEqual([]);
});

test('a user in Do Not Disturb stays so after five idle minutes and the next input', () => {
  withStatus('DO_NOT_DISTURB');
  renderHook(() => useIdlePresence());
  vi.advanceTimersByTime(IDLE_AFTER_MS);
  window.dispatchEvent(new Event('mousemove'));
  vi.advanceTimersByTime(IDLE_AFTER_MS);
  expect(presence()).toEqual([]);
  expect(useAuthStore.getState().user?.status).toBe('DO_NOT_DISTURB');
});
