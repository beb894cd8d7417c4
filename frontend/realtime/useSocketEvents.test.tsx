import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { created, fakeIo } from './fakeSocket';

vi.mock('socket.io-client', () => ({ io: fakeIo }));
const api = vi.hoisted(() => ({ get: vi.fn(), post: vi.fn() }));
vi.mock('../session/api', () => ({
  api,
  bindApiSession: () => {},
  registerUpgradePrompt: () => () => {},
}));

const { useAuthStore } = await import('../session/useAuthStore');
const { useServerStore } = await import('../servers/useServerStore');
const { useMessageStore } = await import('../chat/useMessageStore');
const { useVoiceStore } = await import('../voice/useVoiceStore');
const { useNotificationStore } = await import('./useNotificationStore');
const { SERVER_EVENTS } = await import('./events');
const { registerSocketHandlers } = await import('./socketHandlers');
const { disconnectSocket } = await import('./socket');
const { resetUserStores } = await import('../session/resetRegistry');
const { useSocketEvents } = await import('./useSocketEvents');
const { composeApp } = await import('../shell/composition');
composeApp();

const socket = () => created[created.length - 1]!;
/** A connect, then time for the asynchronous resync to finish. */
const connectAndSettle = async () => {
  socket().receive('connect');
  await new Promise((resolve) => setTimeout(resolve, 0));
};
const user = {
  id: 'u-demo',
  email: 'demo@brivan.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
};

beforeEach(() => {
  resetUserStores();
  created.length = 0;
  api.get.mockReset().mockResolvedValue({ data: [] });
  api.post.mockReset().mockResolvedValue({ data: {} });
  useAuthStore.setState({ token: 't1', isAuthenticated: true, user });
  useServerStore.getState().reset();
  useMessageStore.setState({ activeDmChannelId: null });
  useNotificationStore.getState().reset();
});
afterEach(() => disconnectSocket());

test('mounting many times leaves one handler per event; sign-out removes them all', () => {
  for (let i = 0; i < 5; i++) renderHook(() => useSocketEvents()).unmount();
  const { result } = renderHook(() => useSocketEvents());
  expect(created).toHaveLength(1);
  expect(result.current.socket).toBe(socket());
  expect(SERVER_EVENTS).toHaveLength(72);
  expect(SERVER_EVENTS.map((e) => socket().count(e))).toEqual(SERVER_EVENTS.map(() => 1));

  act(() =>
    socket().receive('message:new', {
      channelId: 'c1',
      message: { id: 'm1', userId: 'u-mira', content: 'hi', createdAt: '2026-01-01T00:00:00Z' },
    }),
  );
  expect(useNotificationStore.getState().unreadCount).toBe(1);

  const page = vi.fn();
  socket().on('payment:success', page);
  act(() => useAuthStore.getState().logout());
  expect(
    SERVER_EVENTS.filter((e) => e !== 'payment:success').every((e) => socket().count(e) === 0),
  ).toBe(true);
  expect(socket().count('payment:success')).toBe(1);
});

test('an area adds its handlers from its own folder; unknown and half-filled payloads throw nothing', () => {
  const seen: unknown[] = [];
  const stop = registerSocketHandlers('chat', {
    'message:new': (payload) => seen.push(payload),
    'message:deleted': () => {
      throw new Error('a record the store does not hold');
    },
  });
  renderHook(() => useSocketEvents());
  const notifications = useNotificationStore.getState();
  const own = useAuthStore.getState().user;
  for (const event of SERVER_EVENTS) {
    for (const payload of [undefined, null, {}, 'text', 7, { message: {} }, { userId: 'u-demo' }]) {
      expect(() => socket().receive(event, payload)).not.toThrow();
    }
  }
  expect(useNotificationStore.getState()).toEqual(notifications);
  expect(useAuthStore.getState().user).toEqual(own);
  expect(seen).toHaveLength(7);
  stop();
});

test('a reconnect with a channel, a DM and a voice call open rejoins each once', async () => {
  const { result } = renderHook(() => useSocketEvents());
  // The open chat and the dashboard both hold the channel's room.
  result.current.joinChannel('c-text');
  result.current.joinChannel('c-text');
  useServerStore.setState({
    activeChannelId: 'c-text',
    channels: [
      { id: 'c-text', serverId: 's1', name: 'general', type: 'TEXT', position: 0 },
      { id: 'c-voice', serverId: 's1', name: 'Lobby', type: 'VOICE', position: 0 },
      { id: 'c-video', serverId: 's1', name: 'Cams', type: 'VIDEO', position: 0 },
    ],
  });
  useMessageStore.setState({ activeDmChannelId: 'd1' });
  useVoiceStore.setState({ isConnected: true, activeVoiceChannelId: 'c-voice' });
  api.get.mockRejectedValueOnce(new Error('one channel fails'));

  await act(() => connectAndSettle());
  socket().receive('disconnect', 'transport close');
  socket().sent.length = 0;
  api.get.mockClear();
  api.post.mockClear();
  await act(() => connectAndSettle());

  expect(socket().sentOf('channel:join')).toEqual([['channel:join', { channelId: 'c-text' }]]);
  expect(socket().sentOf('dm:join')).toEqual([['dm:join', { dmChannelId: 'd1' }]]);
  expect(api.post.mock.calls).toEqual([['/voice/channels/c-voice/join']]);
  expect(api.get.mock.calls).toEqual([
    ['/voice/channels/c-voice/participants'],
    ['/voice/channels/c-video/participants'],
    // What another window joined, made or left meanwhile.
    ['/servers/my'],
  ]);
});

test('with nothing open a reconnect only reloads participants and the server list, and emit helpers need a connection', async () => {
  const { result } = renderHook(() => useSocketEvents());
  useVoiceStore.setState({ isConnected: false, activeVoiceChannelId: null });
  await act(() => connectAndSettle());
  expect(socket().sent).toEqual([]);
  expect(api.post).not.toHaveBeenCalled();
  expect(api.get.mock.calls).toEqual([['/servers/my']]);

  result.current.joinChannel('c1');
  result.current.stopTyping('c1');
  expect(socket().sent).toEqual([
    ['channel:join', { channelId: 'c1' }],
    ['typing:stop', { channelId: 'c1' }],
  ]);
  act(() => useAuthStore.getState().logout());
  result.current.sendTyping('c1');
  expect(socket().sent).toHaveLength(2);
});

test("the user's own status follows the server", () => {
  renderHook(() => useSocketEvents());
  socket().receive('user:status', { userId: 'u-mira', status: 'IDLE' });
  socket().receive('user:status', { userId: 'u-demo', status: 'BUSY' });
  expect(useAuthStore.getState().user?.status).toBeUndefined();
  socket().receive('user:status', { userId: 'u-demo', status: 'DO_NOT_DISTURB' });
  expect(useAuthStore.getState().user?.status).toBe('DO_NOT_DISTURB');
});

test('after an account switch the new connection rejoins nothing of the previous account', async () => {
  const { rerender } = renderHook(() => useSocketEvents());
  useServerStore.setState({
    activeServerId: 's1',
    activeChannelId: 'c-text',
    channels: [{ id: 'c-voice', serverId: 's1', name: 'Lobby', type: 'VOICE', position: 0 }],
  });
  useMessageStore.setState({ activeDmChannelId: 'd-previous' });
  useVoiceStore.setState({ isConnected: true, activeVoiceChannelId: 'c-voice' });
  await act(() => connectAndSettle());

  act(() => useAuthStore.getState().logout());
  act(() => useAuthStore.getState().login('t2', 'r2', { ...user, id: 'u-next', username: 'next' }));
  rerender();
  api.get.mockClear();
  api.post.mockClear();
  await act(() => connectAndSettle());

  expect(created).toHaveLength(2);
  expect(socket().sent).toEqual([]);
  expect(api.post).not.toHaveBeenCalled();
  // Only the new account's own server list is read.
  expect(api.get.mock.calls).toEqual([['/servers/my']]);
});
