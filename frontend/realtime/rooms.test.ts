import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { created, fakeIo } from './fakeSocket';

vi.mock('socket.io-client', () => ({ io: fakeIo }));
vi.mock('../session/api', () => ({
  api: { get: vi.fn().mockResolvedValue({ data: [] }), post: vi.fn().mockResolvedValue({}) },
  bindApiSession: () => {},
  registerUpgradePrompt: () => () => {},
}));

const { useAuthStore } = await import('../session/useAuthStore');
const { resetUserStores } = await import('../session/resetRegistry');
const { connectSocket, disconnectSocket } = await import('./socket');
const { resyncAfterConnect } = await import('./resync');
const { heldChannelRooms, joinChannel, leaveChannel } = await import('./rooms');
const { composeApp } = await import('../shell/composition');
composeApp();

const socket = () => created[created.length - 1]!;
const roomEvents = () =>
  socket().sent.filter(([event]) => event === 'channel:join' || event === 'channel:leave');

beforeEach(() => {
  resetUserStores();
  created.length = 0;
  useAuthStore.setState({ token: 't1', isAuthenticated: true });
  connectSocket();
  socket().receive('connect');
});
afterEach(() => disconnectSocket());

test('a room is joined by its first holder and left by its last', () => {
  joinChannel('c1'); // the open chat
  joinChannel('c1'); // the dashboard's card
  leaveChannel('c1'); // the chat moves on: the card still hears the channel
  expect(roomEvents()).toEqual([['channel:join', { channelId: 'c1' }]]);
  expect(heldChannelRooms()).toEqual(['c1']);
  leaveChannel('c1');
  leaveChannel('c1'); // nobody holds it any more: nothing to leave
  expect(roomEvents()).toEqual([
    ['channel:join', { channelId: 'c1' }],
    ['channel:leave', { channelId: 'c1' }],
  ]);
  expect(heldChannelRooms()).toEqual([]);
});

test('rooms held while the connection is down are joined by the resync, once each', async () => {
  joinChannel('c1');
  joinChannel('c1');
  socket().receive('disconnect', 'transport close');
  joinChannel('c2');
  leaveChannel('c3');
  expect(roomEvents()).toEqual([['channel:join', { channelId: 'c1' }]]);
  socket().sent.length = 0;

  socket().receive('connect');
  await resyncAfterConnect();
  expect(roomEvents()).toEqual([
    ['channel:join', { channelId: 'c1' }],
    ['channel:join', { channelId: 'c2' }],
  ]);
});

test('signing out forgets every held room, so the next account rejoins none', async () => {
  joinChannel('c1');
  resetUserStores();
  socket().sent.length = 0;
  await resyncAfterConnect();
  expect(roomEvents()).toEqual([]);
});
