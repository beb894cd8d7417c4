import { afterEach, beforeEach, expect, test } from 'vitest';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { resetUserStores } from '../session/resetRegistry';
import { fakeApi } from '../session/testAdapter';
import { useChatInputStore } from './useChatInputStore';
import { useMessageStore } from './useMessageStore';
import { composeApp } from '../shell/composition';

composeApp();

const message = (id: string) => ({
  id,
  userId: 'u',
  content: id,
  createdAt: '2024-01-01T00:00:00Z',
});
const store = () => useMessageStore.getState();
let api: ReturnType<typeof fakeApi>;

beforeEach(() => {
  resetUserStores();
  api = fakeApi(() => ({ status: 500 }));
});
afterEach(() => api.restore());

test('lists: appended once by id, older pages put before, a partial merged, removed', () => {
  store().setMessages('c', [message('b')], 'cur1', true);
  store().addMessage('c', message('c'));
  store().addMessage('c', message('c'));
  store().prependMessages('c', [message('a')], null, false);
  store().updateMessage('c', 'b', { content: 'B', isPinned: true });
  store().updateMessage('c', 'zz', { content: 'nothing' });
  store().removeMessage('c', 'c');
  expect(store().messages.c).toEqual([
    message('a'),
    { ...message('b'), content: 'B', isPinned: true },
  ]);
  expect([store().cursors.c, store().hasMore.c]).toEqual([null, false]);
  store().clearMessages('c');
  expect([store().messages.c, store().hasMore.c]).toEqual([undefined, undefined]);
});

test('opening a DM marks its notifications read and clears its count, even when the read call fails', async () => {
  useNotificationStore.getState().addNotification({
    type: 'dm',
    title: 'Mira',
    body: 'hi',
    dmChannelId: 'd1',
  });
  store().incrementDmUnread('d1');
  store().incrementDmUnread('d1');
  store().setActiveDmChannel('d1');
  expect(store().activeDmChannelId).toBe('d1');
  expect(store().dmUnreadCounts).toEqual({});
  expect(useNotificationStore.getState().unreadCount).toBe(0);
  await new Promise((r) => setTimeout(r, 0));
  expect(api.paths()).toEqual(['POST /dm/d1/read']);
  store().setActiveDmChannel(null);
  expect(api.paths()).toHaveLength(1);
});

test('sign-out empties both chat stores', () => {
  store().addMessage('c', message('a'));
  store().setSlowModeCooldown(9);
  useChatInputStore.getState().setReplyTo({ id: 'a', content: 'a', username: 'x' });
  resetUserStores();
  expect([store().messages, store().slowModeCooldown]).toEqual([{}, 0]);
  expect(useChatInputStore.getState().replyTo).toBeNull();
});
