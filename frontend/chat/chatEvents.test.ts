import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { resetUserStores } from '../session/resetRegistry';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { me } from '../session/sessionFixtures';
import { TYPING_EXPIRY_MS } from './typingNames';
import { useChatInputStore } from './useChatInputStore';
import { useMessageStore } from './useMessageStore';
import { composeApp } from '../shell/composition';

composeApp();

const channels = [
  { id: 'c-open', serverId: 's1', name: 'general', type: 'TEXT' as const, position: 0 },
  { id: 'c-side', serverId: 's1', name: 'off-topic', type: 'TEXT' as const, position: 1 },
];
const fromMira = (id: string, content = 'hi') => ({
  id,
  userId: 'u-mira',
  user: { username: 'mira', displayName: 'Mira' },
  content,
  createdAt: new Date().toISOString(),
});
const store = () => useMessageStore.getState();
const typing = (channelId: string) => store().typingUsers[channelId] ?? [];

beforeEach(() => {
  resetUserStores();
  useServerStore.setState({ activeServerId: 's1', activeChannelId: 'c-open', channels });
});
afterEach(() => vi.useRealTimers());

describe('"message:new"', () => {
  test.each([
    ['the open channel', 'c-open', {}, {}],
    ['another channel of the active server', 'c-side', { 'c-side': 1 }, { s1: 1 }],
    ['a channel of a server that is not active: no server count', 'c-far', { 'c-far': 1 }, {}],
  ])('in %s', (_name, channelId, unread, serverUnread) => {
    dispatchSocketEvent('message:new', { channelId, message: fromMira('m1') });
    store().flushQueuedMessages();
    expect(store().messages[channelId]?.map((m) => m.id)).toEqual(['m1']);
    expect(useServerStore.getState().unreadCounts).toEqual(unread);
    expect(useServerStore.getState().serverUnreadCounts).toEqual(serverUnread);
  });

  test("the user's own message, sent from another window, counts as read there", () => {
    useAuthStore.setState({ user: me, isAuthenticated: true });
    const own = { ...fromMira('m1'), userId: me.id, user: { username: me.username } };
    dispatchSocketEvent('message:new', { channelId: 'c-side', message: own });
    dispatchSocketEvent('message:new', { channelId: 'c-far', message: { ...own, id: 'm2' } });
    store().flushQueuedMessages();
    expect(store().messages['c-side']?.map((m) => m.id)).toEqual(['m1']);
    expect(useServerStore.getState().unreadCounts).toEqual({});
    expect(useServerStore.getState().serverUnreadCounts).toEqual({});
  });

  test("a message with text of the active server's channel becomes the last-message preview", () => {
    dispatchSocketEvent('message:new', {
      channelId: 'c-side',
      message: fromMira('m1', 'x'.repeat(150)),
    });
    expect(useChatInputStore.getState().lastMessagePreview).toMatchObject({
      username: 'Mira',
      content: 'x'.repeat(100),
      channelName: 'off-topic',
    });
    useChatInputStore.setState({ lastMessagePreview: null });
    dispatchSocketEvent('message:new', { channelId: 'c-far', message: fromMira('m2') });
    dispatchSocketEvent('message:new', { channelId: 'c-side', message: fromMira('m3', '') });
    expect(useChatInputStore.getState().lastMessagePreview).toBeNull();
  });
});

test('a burst of arrivals is added in one update on the next frame, in order, each id once', () => {
  vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame', 'setTimeout'] });
  store().setMessages('c-open', [fromMira('m0')], null, false);
  const lists: string[][] = [];
  const stop = useMessageStore.subscribe((s) =>
    lists.push((s.messages['c-open'] ?? []).map((m) => m.id)),
  );
  for (const [channelId, id] of [
    ['c-open', 'm1'],
    ['c-side', 's1'],
    ['c-open', 'm2'],
    ['c-open', 'm1'],
    ['c-open', 'm0'],
    ['c-open', 'm3'],
  ] as const)
    dispatchSocketEvent('message:new', { channelId, message: fromMira(id) });
  // The counts do not wait for the frame.
  expect(useServerStore.getState().unreadCounts).toEqual({ 'c-side': 1 });
  expect(lists).toEqual([]);
  vi.advanceTimersToNextFrame();
  stop();
  expect(lists).toEqual([['m0', 'm1', 'm2', 'm3']]);
  expect(store().messages['c-side']?.map((m) => m.id)).toEqual(['s1']);
});

test('arrivals over many frames are each listed once, against every change between them', () => {
  vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame', 'setTimeout'] });
  store().setMessages('c-open', [fromMira('m0')], null, false);
  const frame = (...ids: string[]) => {
    for (const id of ids)
      dispatchSocketEvent('message:new', { channelId: 'c-open', message: fromMira(id) });
    vi.advanceTimersToNextFrame();
  };
  const ids = () => store().messages['c-open']?.map((m) => m.id);
  frame('m1', 'm2');
  frame('m2', 'm3', 'm0');
  frame('m1');
  expect(ids()).toEqual(['m0', 'm1', 'm2', 'm3']);
  // Taken away, a message that comes again is listed again.
  dispatchSocketEvent('message:deleted', { channelId: 'c-open', messageId: 'm2' });
  frame('m2', 'm4');
  expect(ids()).toEqual(['m0', 'm1', 'm3', 'm2', 'm4']);
  // An older page brings a message that then arrives late: it stays where the page put it.
  store().prependMessages('c-open', [fromMira('old')], null, false);
  frame('old', 'm5');
  expect(ids()).toEqual(['old', 'm0', 'm1', 'm3', 'm2', 'm4', 'm5']);
});

test('a change after an arrival of the same frame applies after it', () => {
  store().setMessages('c-open', [], null, false);
  dispatchSocketEvent('message:new', { channelId: 'c-open', message: fromMira('m1') });
  dispatchSocketEvent('message:edited', {
    channelId: 'c-open',
    message: fromMira('m1', 'edited'),
  });
  dispatchSocketEvent('message:new', { channelId: 'c-open', message: fromMira('m2') });
  dispatchSocketEvent('message:deleted', { channelId: 'c-open', messageId: 'm2' });
  expect(store().messages['c-open']).toMatchObject([{ id: 'm1', content: 'edited' }]);
});

test('sign-out drops arrivals not yet added', () => {
  dispatchSocketEvent('message:new', { channelId: 'c-open', message: fromMira('m1') });
  resetUserStores();
  store().flushQueuedMessages();
  expect(store().messages).toEqual({});
});

test('edits, reactions, pins, deletions and slow mode change the held message and the store', () => {
  store().setMessages('c-open', [fromMira('m1')], null, false);
  const held = () => store().messages['c-open']?.[0];
  dispatchSocketEvent('message:edited', {
    channelId: 'c-open',
    message: { ...fromMira('m1', 'edited'), editedAt: '2026-01-01T10:00:00Z' },
  });
  expect(held()).toMatchObject({ content: 'edited', editedAt: '2026-01-01T10:00:00Z' });
  dispatchSocketEvent('message:reaction', {
    channelId: 'c-open',
    messageId: 'm1',
    reactions: { '👍': ['u-a'] },
  });
  expect(held()?.reactions).toEqual({ '👍': ['u-a'] });
  dispatchSocketEvent('message:pinned', {
    channelId: 'c-open',
    message: { id: 'm1', pinnedAt: '2026-01-01T10:05:00Z', pinnedById: 'u-a' },
  });
  expect(held()).toMatchObject({
    isPinned: true,
    pinnedAt: '2026-01-01T10:05:00Z',
    pinnedById: 'u-a',
  });
  dispatchSocketEvent('message:unpinned', { channelId: 'c-open', message: { id: 'm1' } });
  expect(held()).toMatchObject({ isPinned: false, pinnedAt: null, pinnedById: null });
  dispatchSocketEvent('message:slowmode', { remainingSeconds: 7 });
  expect(store().slowModeCooldown).toBe(7);
  dispatchSocketEvent('message:deleted', { channelId: 'c-open', messageId: 'm1' });
  expect(store().messages['c-open']).toEqual([]);
});

describe('typing names', () => {
  test('names follow start and stop, in arrival order, each once', () => {
    for (const username of ['ada', 'bo', 'ada'])
      dispatchSocketEvent('typing:start', { channelId: 'c-open', username });
    expect(typing('c-open')).toEqual(['ada', 'bo']);
    dispatchSocketEvent('typing:stop', { channelId: 'c-open', username: 'ada' });
    expect(typing('c-open')).toEqual(['bo']);
  });

  test("the signed-in user's own name, typed in another window of the account, is never listed", () => {
    useAuthStore.setState({ user: me });
    dispatchSocketEvent('typing:start', { channelId: 'c-open', username: 'ada' });
    dispatchSocketEvent('typing:start', { channelId: 'c-open', username: me.username });
    expect(typing('c-open')).toEqual(['ada']);
    dispatchSocketEvent('typing:stop', { channelId: 'c-open', username: me.username });
    expect(typing('c-open')).toEqual(['ada']);
  });

  test('a name whose stop never comes leaves 5 s after its last start', () => {
    vi.useFakeTimers();
    dispatchSocketEvent('typing:start', { channelId: 'c-open', username: 'ada' });
    vi.advanceTimersByTime(TYPING_EXPIRY_MS - 1000);
    dispatchSocketEvent('typing:start', { channelId: 'c-open', username: 'ada' });
    dispatchSocketEvent('typing:start', { channelId: 'c-open', username: 'bo' });
    vi.advanceTimersByTime(TYPING_EXPIRY_MS - 1);
    expect(typing('c-open')).toEqual(['ada', 'bo']);
    vi.advanceTimersByTime(1);
    expect(typing('c-open')).toEqual([]);
  });
});
