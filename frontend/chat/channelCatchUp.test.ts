import { afterEach, beforeEach, expect, test } from 'vitest';
import { forgetHeldRooms, joinChannel, leaveChannel, roomLapsed } from '../realtime/rooms';
import { nightOwls, signInAs, testChannel } from '../servers/serverFixtures';
import { useServerStore } from '../servers/useServerStore';
import { fakeApi } from '../session/testAdapter';
import { catchUpHeldChannels } from './channelCatchUp';
import type { Message } from './types';
import { useMessageStore } from './useMessageStore';

const at = (minute: number) => new Date(Date.UTC(2026, 0, 1, 12, minute)).toISOString();
const message = (id: string, minute: number, userId = 'u-bo'): Message => ({
  id,
  userId,
  content: id,
  createdAt: at(minute),
});

/** Each channel's history on the server, newest last. */
let history: Record<string, Message[]>;
let api: ReturnType<typeof fakeApi>;

beforeEach(() => {
  signInAs('u-me');
  useMessageStore.getState().reset();
  useServerStore.getState().reset();
  useServerStore.setState({
    servers: [nightOwls],
    activeServerId: 's1',
    channels: [testChannel('general'), testChannel('clips')],
    activeChannelId: 'general',
  });
  forgetHeldRooms();
  api = fakeApi((r) => {
    const channelId = /^\/channels\/([^/]+)\/messages$/.exec(r.path)?.[1];
    if (!channelId || !history[channelId]) return { status: 404 };
    const newestFirst = [...history[channelId]].reverse();
    return { status: 200, data: { messages: newestFirst, nextCursor: null, hasMore: false } };
  });
});
afterEach(() => api.restore());

test('after a reconnect each held channel gets what it missed once; others raise unread', async () => {
  const store = useMessageStore.getState();
  store.setMessages('general', [message('g1', 1)], null, false);
  store.setMessages('clips', [message('c1', 1)], null, false);
  history = {
    general: [message('g1', 1), message('g2', 2)],
    clips: [message('c1', 1), message('c2', 2), message('c3', 3, 'u-me'), message('c4', 4)],
  };
  joinChannel('general');
  joinChannel('clips');

  await catchUpHeldChannels();
  await catchUpHeldChannels();

  const { messages } = useMessageStore.getState();
  expect(messages.general?.map((m) => m.id)).toEqual(['g1', 'g2']);
  expect(messages.clips?.map((m) => m.id)).toEqual(['c1', 'c2', 'c3', 'c4']);
  // The open channel raises nothing; the user's own message from another window neither.
  expect(useServerStore.getState().unreadCounts).toEqual({ clips: 2 });
  expect(useServerStore.getState().serverUnreadCounts).toEqual({ s1: 2 });
});

test('a room let go marks its history as behind until it is caught up', async () => {
  useMessageStore.getState().setMessages('clips', [message('c1', 1)], null, false);
  history = { clips: [message('c1', 1), message('c2', 2)] };
  joinChannel('clips');
  expect(roomLapsed('clips')).toBe(false);
  leaveChannel('clips');
  expect(roomLapsed('clips')).toBe(true);
  joinChannel('clips');
  await catchUpHeldChannels();
  expect(roomLapsed('clips')).toBe(false);
  expect(useMessageStore.getState().messages.clips?.map((m) => m.id)).toEqual(['c1', 'c2']);
});
