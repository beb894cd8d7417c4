import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { created, fakeIo } from './fakeSocket';

vi.mock('socket.io-client', () => ({ io: fakeIo }));
const apiGet = vi.hoisted(() => vi.fn());
vi.mock('../session/api', () => ({
  api: { get: apiGet, post: vi.fn() },
  bindApiSession: () => {},
}));

const { useAuthStore } = await import('../session/useAuthStore');
const { realtime } = await import('../session/realtimeLink');
const { connectSocket, disconnectSocket, getSocket, onSocketConnect, AUTH_RETRY_MS } =
  await import('./socket');
const { joinChannel } = await import('./emit');

const signIn = (token: string) => useAuthStore.setState({ token, isAuthenticated: true });
const last = () => created[created.length - 1]!;

beforeEach(() => {
  vi.useFakeTimers();
  created.length = 0;
  apiGet.mockReset();
  signIn('t1');
});
afterEach(() => {
  disconnectSocket();
  vi.useRealTimers();
});

describe('the connection', () => {
  test('two calls before the first connect make one connection with the second token', () => {
    const first = connectSocket();
    signIn('t2');
    const second = connectSocket();
    expect(second).toBe(first);
    expect(created).toHaveLength(1);
    expect(last().auth).toEqual({ token: 't2' });
    expect(last().options).toMatchObject({
      transports: ['websocket', 'polling'],
      reconnection: true,
      reconnectionAttempts: Infinity,
      reconnectionDelay: 1000,
      reconnectionDelayMax: 5000,
    });
  });

  test('a connection under way is never connected again; an ended one is', () => {
    connectSocket();
    // Sign-in asks again while the first handshake is still out.
    connectSocket();
    expect(last().connects).toBe(0);
    last().receive('connect');
    last().receive('disconnect', 'transport close');
    // The client library is reconnecting on its own.
    connectSocket();
    expect(last().connects).toBe(0);
    last().receive('connect_error', new Error('Unauthorized'));
    connectSocket();
    expect(last().connects).toBe(1);
    expect(created).toHaveLength(1);
  });

  test('every (re)connect runs the callbacks; one heartbeat timer, none while down', () => {
    const runs: string[] = [];
    onSocketConnect(() => runs.push('a'));
    onSocketConnect(() => Promise.reject(new Error('fails on its own')));
    onSocketConnect(() => runs.push('b'));
    connectSocket();
    last().receive('connect');
    vi.advanceTimersByTime(59_999);
    expect(last().sentOf('presence:heartbeat')).toHaveLength(0);
    vi.advanceTimersByTime(1);
    expect(last().sentOf('presence:heartbeat')).toHaveLength(1);

    last().receive('disconnect', 'transport close');
    vi.advanceTimersByTime(180_000);
    expect(last().sentOf('presence:heartbeat')).toHaveLength(1);

    last().receive('connect');
    last().receive('connect');
    vi.advanceTimersByTime(60_000);
    expect(last().sentOf('presence:heartbeat')).toHaveLength(2);
    expect(runs).toEqual(['a', 'b', 'a', 'b', 'a', 'b']);
  });

  test('a token refreshed while down is presented at the next attempt', () => {
    connectSocket();
    last().receive('connect');
    last().receive('disconnect', 'transport close');
    realtime.setAuthToken('t-new');
    expect(last().auth).toEqual({ token: 't-new' });
  });

  test('after disconnectSocket nothing is sent and the next connection has the token of then', () => {
    connectSocket();
    last().receive('connect');
    disconnectSocket();
    expect(getSocket()).toBeNull();
    joinChannel('c1');
    expect(last().sent).toEqual([]);
    signIn('t3');
    realtime.connect();
    expect(created).toHaveLength(2);
    expect(last().auth).toEqual({ token: 't3' });
  });

  test('an unsubscribe called twice removes one entry once', () => {
    const runs: number[] = [];
    const callback = () => runs.push(1);
    const stopFirst = onSocketConnect(callback);
    onSocketConnect(callback);
    stopFirst();
    stopFirst();
    connectSocket();
    last().receive('connect');
    expect(runs).toEqual([1]);
  });
});

describe('a refused handshake', () => {
  test('is retried with the renewed token, waiting longer each time', async () => {
    connectSocket();
    const socket = last();
    // The REST client renews the token when its call meets 401.
    apiGet.mockImplementation(() => {
      signIn(`renewed-${apiGet.mock.calls.length}`);
      return Promise.resolve({ data: {} });
    });
    const refuse = () => socket.receive('connect_error', new Error('Unauthorized'));

    for (const [attempt, wait] of AUTH_RETRY_MS.slice(0, 3).entries()) {
      refuse();
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(socket.connects).toBe(attempt);
      await vi.advanceTimersByTimeAsync(1);
      expect(socket.connects).toBe(attempt + 1);
      expect(socket.auth).toEqual({ token: `renewed-${attempt + 1}` });
    }

    socket.receive('connect');
    socket.receive('disconnect', 'io server disconnect');
    refuse();
    await vi.advanceTimersByTimeAsync(AUTH_RETRY_MS[0]!);
    expect(socket.connects).toBe(4);
  });

  test('a token renewed elsewhere is presented without another renewal', async () => {
    connectSocket();
    signIn('t-fresh');
    last().receive('connect_error', new Error('jwt expired'));
    expect(last().auth).toEqual({ token: 't-fresh' });
    await vi.advanceTimersByTimeAsync(AUTH_RETRY_MS[0]!);
    expect(apiGet).not.toHaveBeenCalled();
    expect(last().connects).toBe(1);
  });

  test('other failures and a sign-out meanwhile start nothing', async () => {
    connectSocket();
    const socket = last();
    socket.receive('connect_error', new Error('websocket error'));
    await vi.advanceTimersByTimeAsync(60_000);
    expect(socket.connects).toBe(0);

    apiGet.mockImplementation(() => {
      useAuthStore.getState().logout();
      return Promise.reject(new Error('401'));
    });
    socket.receive('connect_error', new Error('Unauthorized'));
    await vi.advanceTimersByTimeAsync(60_000);
    expect(socket.connects).toBe(0);
    expect(getSocket()).toBeNull();
  });
});

describe('a connection the service closed', () => {
  test.each([
    ['still valid, connects again with the token of then', 'valid', 1],
    ['ended, signs out and stays closed', 'ended', 0],
  ])('for a session %s', async (_, session, connects) => {
    connectSocket();
    const socket = last();
    socket.receive('connect');
    apiGet.mockImplementation(() => {
      if (session === 'ended') {
        useAuthStore.getState().logout();
        return Promise.reject(new Error('401'));
      }
      signIn('t-renewed');
      return Promise.resolve({ data: {} });
    });
    socket.receive('disconnect', 'io server disconnect');
    await vi.advanceTimersByTimeAsync(0);
    expect(apiGet).toHaveBeenCalledWith('/auth/me');
    expect(socket.connects).toBe(connects);
    if (connects) expect(socket.auth).toEqual({ token: 't-renewed' });
    else expect(getSocket()).toBeNull();

    // A transport lost is the client's own to reconnect: no check.
    apiGet.mockClear();
    socket.receive('disconnect', 'transport close');
    await vi.advanceTimersByTimeAsync(0);
    expect(apiGet).not.toHaveBeenCalled();
  });
});
