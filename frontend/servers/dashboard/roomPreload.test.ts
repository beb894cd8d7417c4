import { afterEach, beforeEach, expect, test, vi } from 'vitest';

const joins: string[] = [];
const leaves: string[] = [];
const requests: Array<[string, number]> = [];
let socket: object | null = {};
let failing = new Set<string>();

vi.mock('../../realtime/socket', () => ({ getSocket: () => socket }));
vi.mock('../../realtime/emit', () => ({
  joinChannel: (id: string) => joins.push(id),
  leaveChannel: (id: string) => leaves.push(id),
}));
vi.mock('../../chat/messageService', () => ({
  messageService: {
    getMessages: (channelId: string, { limit }: { limit: number }) => {
      requests.push([channelId, Date.now()]);
      if (failing.has(channelId)) return Promise.reject(new Error('down'));
      const message = (n: number) => ({
        id: `${channelId}-${n}`,
        userId: 'u',
        content: `${n}`,
        createdAt: '',
      });
      return Promise.resolve({
        messages: [message(2), message(1)].slice(0, limit),
        nextCursor: 'next',
        hasMore: true,
      });
    },
  },
}));

const { useMessageStore } = await import('../../chat/useMessageStore');
const { holdAndPreload, readPreview, PRELOAD_PAUSE_MS } = await import('./roomPreload');
const { usePreviewFailures } = await import('./previewFailures');
const { markRoomLapsed, roomLapsed, forgetHeldRooms } = await import('../../realtime/rooms');

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(0);
  joins.length = 0;
  leaves.length = 0;
  requests.length = 0;
  socket = {};
  failing = new Set();
  useMessageStore.getState().reset();
  usePreviewFailures.getState().reset();
  forgetHeldRooms();
});
afterEach(() => vi.useRealTimers());

const settle = () => vi.advanceTimersByTimeAsync(10 * PRELOAD_PAUSE_MS);

test('joins every room, then loads one channel at a time with a pause after each, failures too', async () => {
  failing.add('a');
  holdAndPreload(['a', 'b', 'c'], new Set());
  expect(joins).toEqual(['a', 'b', 'c']);
  await settle();
  expect(requests).toEqual([
    ['a', 0],
    ['b', PRELOAD_PAUSE_MS],
    ['c', 2 * PRELOAD_PAUSE_MS],
  ]);
  const stored = useMessageStore.getState();
  expect(stored.messages.b?.map((m) => m.id)).toEqual(['b-1', 'b-2']);
  expect(stored.cursors.b).toBe('next');
  expect(stored.messages.a).toBeUndefined();
});

test('a channel with messages already costs no request and no pause; preloaded ones are skipped', async () => {
  useMessageStore
    .getState()
    .setMessages('a', [{ id: 'x', userId: 'u', content: '', createdAt: '' }], null, false);
  const preloaded = new Set(['b']);
  holdAndPreload(['a', 'b', 'c'], preloaded);
  await settle();
  expect(requests).toEqual([['c', 0]]);
  expect([...preloaded].sort()).toEqual(['a', 'b', 'c']);
});

test('a held channel whose room was let go meanwhile is read again, merged with what it held', async () => {
  const store = useMessageStore.getState();
  store.setMessages('a', [{ id: 'a-1', userId: 'u', content: '1', createdAt: '' }], 'old', true);
  store.setMessages('b', [{ id: 'b-1', userId: 'u', content: '1', createdAt: '' }], null, false);
  markRoomLapsed('a');
  holdAndPreload(['a', 'b'], new Set());
  await settle();
  expect(requests.map(([id]) => id)).toEqual(['a']);
  expect(useMessageStore.getState().messages.a?.map((m) => m.id)).toEqual(['a-1', 'a-2']);
  expect(roomLapsed('a')).toBe(false);
});

test('a channel that only heard live messages is preloaded, and keeps them after its page', async () => {
  const live = { id: 'b-live', userId: 'u', content: 'new', createdAt: '' };
  useMessageStore.getState().addMessage('b', live);
  useMessageStore.getState().addMessage('b', { ...live, id: 'b-2' });
  holdAndPreload(['b'], new Set());
  await settle();
  expect(requests.map(([id]) => id)).toEqual(['b']);
  const stored = useMessageStore.getState();
  expect(stored.messages.b?.map((m) => m.id)).toEqual(['b-1', 'b-2', 'b-live']);
  expect(stored.cursors.b).toBe('next');
});

test('a new set stops the loop at its next step and lets the old rooms go', async () => {
  const preloaded = new Set<string>();
  const stop = holdAndPreload(['a', 'b', 'c'], preloaded);
  await vi.advanceTimersByTimeAsync(1);
  stop();
  expect(leaves).toEqual(['a', 'b', 'c']);
  holdAndPreload(['c', 'd'], preloaded);
  await settle();
  expect(requests.map(([id]) => id)).toEqual(['a', 'c', 'd']);
});

test('without a connection nothing is joined or loaded', async () => {
  socket = null;
  holdAndPreload(['a'], new Set());
  await settle();
  expect(joins).toEqual([]);
  expect(requests).toEqual([]);
});

test('a failed read is noted for the card and tried again on the next hold; an answer clears it', async () => {
  failing.add('a');
  const preloaded = new Set<string>();
  const stop = holdAndPreload(['a', 'b'], preloaded);
  await settle();
  expect(usePreviewFailures.getState().failed).toEqual({ a: true });
  expect([...preloaded]).toEqual(['b']);
  stop();
  failing.clear();
  holdAndPreload(['a', 'b'], preloaded);
  await settle();
  expect(requests.map(([id]) => id)).toEqual(['a', 'b', 'a']);
  expect(usePreviewFailures.getState().failed).toEqual({});
  expect(useMessageStore.getState().messages.a?.map((m) => m.id)).toEqual(['a-1', 'a-2']);
});

test("the card's new try reads the channel again", async () => {
  failing.add('a');
  expect(await readPreview('a')).toBe(false);
  expect(usePreviewFailures.getState().failed).toEqual({ a: true });
  failing.clear();
  expect(await readPreview('a')).toBe(true);
  expect(usePreviewFailures.getState().failed).toEqual({});
  expect(useMessageStore.getState().messages.a).toHaveLength(2);
});
