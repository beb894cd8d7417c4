import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { created, fakeIo } from '../realtime/fakeSocket';

vi.mock('socket.io-client', () => ({ io: fakeIo }));

const { useAuthStore } = await import('../session/useAuthStore');
const { resetUserStores } = await import('../session/resetRegistry');
const { connectSocket, disconnectSocket } = await import('../realtime/socket');
const { dispatchSocketEvent } = await import('../realtime/socketHandlers');
const { heldChannelRooms, joinChannel, leaveChannel } = await import('../realtime/rooms');
const { useServerStore } = await import('../servers/useServerStore');
const { messageService } = await import('./messageService');
const { useMessageStore } = await import('./useMessageStore');
const { useChat, TYPING_STOP_MS } = await import('./useChat');
const { composeApp } = await import('../shell/composition');
composeApp();

import type { Message, MessagePage } from './types';
import { me } from '../session/sessionFixtures';

const message = (id: string, extra: Partial<Message> = {}): Message => ({
  id,
  userId: 'u-other',
  content: id,
  createdAt: new Date(0).toISOString(),
  ...extra,
});
const socket = () => created[created.length - 1]!;
const messagesOf = (channelId: string) =>
  (useMessageStore.getState().messages[channelId] ?? []).map((m) => m.id);

/** A server of `count` messages m1..mN answering pages newest first, the cursor an index. */
function pagedServer(count: number) {
  const all = Array.from({ length: count }, (_, i) => message(`m${i + 1}`));
  return vi
    .spyOn(messageService, 'getMessages')
    .mockImplementation((_channelId, { limit, cursor }): Promise<MessagePage> => {
      const end = cursor ? Number(cursor) : all.length;
      const start = Math.max(0, end - limit);
      return Promise.resolve({
        messages: all.slice(start, end).reverse(),
        nextCursor: start > 0 ? String(start) : null,
        hasMore: start > 0,
      });
    });
}

beforeEach(() => {
  resetUserStores();
  created.length = 0;
  useAuthStore.setState({ token: 't1', isAuthenticated: true, user: me });
  useServerStore.setState({ activeServerId: 's1', activeChannelId: 'c1', channels: [] });
  // No test reaches a server: a first page that went out for real could end the session
  // (and empty the stores) in the middle of a later test.
  vi.spyOn(messageService, 'getMessages').mockResolvedValue({
    messages: [],
    nextCursor: null,
    hasMore: false,
  });
  connectSocket();
  socket().receive('connect');
});
afterEach(() => {
  disconnectSocket();
  vi.useRealTimers();
});

describe('pages', () => {
  test('120 messages load as 50, then 50 and 20 older ones, each before the held ones', async () => {
    const getMessages = pagedServer(120);
    const { result } = renderHook(() => useChat());
    await waitFor(() => expect(result.current.messages).toHaveLength(50));
    expect(messagesOf('c1').slice(0, 2)).toEqual(['m71', 'm72']);
    await act(() => result.current.loadMore());
    expect(result.current.messages).toHaveLength(100);
    await act(() => result.current.loadMore());
    expect(messagesOf('c1')).toEqual(Array.from({ length: 120 }, (_, i) => `m${i + 1}`));
    expect(result.current.hasMore).toBe(false);

    await act(() => result.current.loadMore());
    expect(getMessages.mock.calls.map(([, params]) => params)).toEqual([
      { limit: 50 },
      { limit: 50, cursor: '70' },
      { limit: 50, cursor: '20' },
    ]);
  });

  test('a live message before the first page: the history still loads around it and pages on', async () => {
    const getMessages = pagedServer(120);
    // m121 is newer than the server's history; m120 comes live and is on the first page too.
    act(() => {
      dispatchSocketEvent('message:new', { channelId: 'c1', message: message('m121') });
      dispatchSocketEvent('message:new', { channelId: 'c1', message: message('m120') });
      useMessageStore.getState().flushQueuedMessages();
    });
    const { result } = renderHook(() => useChat());
    await waitFor(() => expect(result.current.messages).toHaveLength(51));
    expect(messagesOf('c1').slice(-3)).toEqual(['m119', 'm120', 'm121']);
    await act(() => result.current.loadMore());
    expect(result.current.messages).toHaveLength(101);
    expect(getMessages.mock.calls.map(([, params]) => params)).toEqual([
      { limit: 50 },
      { limit: 50, cursor: '70' },
    ]);
  });

  test('a channel another screen filled is not loaded again; a failed first page leaves it unloaded', async () => {
    const getMessages = vi
      .spyOn(messageService, 'getMessages')
      .mockRejectedValue(new Error('down'));
    useMessageStore.getState().setMessages('c2', [message('x')], 'cur', true);
    useServerStore.setState({ activeChannelId: 'c2' });
    const { result, rerender } = renderHook(() => useChat());
    expect(getMessages).not.toHaveBeenCalled();
    act(() => useServerStore.setState({ activeChannelId: 'c3' }));
    rerender();
    await waitFor(() => expect(getMessages).toHaveBeenCalledTimes(1));
    expect(result.current.messages).toEqual([]);
    expect(result.current.hasMore).toBe(true);
  });
});

describe('sending', () => {
  test('a message that comes as the answer and as "message:new" is listed once, whichever is first', async () => {
    pagedServer(0);
    const { result } = renderHook(() => useChat());
    await waitFor(() => expect(result.current.hasMore).toBe(false));

    // The answer first.
    vi.spyOn(messageService, 'sendMessage').mockResolvedValueOnce(message('a1'));
    await act(() => result.current.sendMessage('hi'));
    act(() => dispatchSocketEvent('message:new', { channelId: 'c1', message: message('a1') }));
    // The event first.
    let answer!: (m: Message) => void;
    vi.spyOn(messageService, 'sendMessage').mockReturnValueOnce(
      new Promise<Message>((resolve) => (answer = resolve)),
    );
    const sending = result.current.sendMessage('again');
    act(() => dispatchSocketEvent('message:new', { channelId: 'c1', message: message('a2') }));
    await act(async () => {
      answer(message('a2'));
      await sending;
    });
    expect(messagesOf('c1')).toEqual(['a1', 'a2']);
  });

  test.each([
    ['only spaces, no files: nothing is sent', '   ', undefined, null],
    ['only files: the text is empty', '  ', [{ url: '/u/a.png', name: 'a.png', size: 1 }], ''],
    ['text is trimmed; a reply carries its id', '  hey  ', undefined, 'hey'],
  ])('%s', async (_name, text, attachments, sentText) => {
    const send = vi.spyOn(messageService, 'sendMessage').mockResolvedValue(message('s'));
    const { result } = renderHook(() => useChat());
    await act(() => result.current.sendMessage(text, 'r1', attachments));
    if (sentText === null) expect(send).not.toHaveBeenCalled();
    else
      expect(send).toHaveBeenCalledWith('c1', {
        content: sentText,
        attachments: attachments ?? [],
        replyToId: 'r1',
      });
  });

  test('a failed send rejects for the composer and lists nothing', async () => {
    vi.spyOn(messageService, 'sendMessage').mockRejectedValue(new Error('offline'));
    const { result } = renderHook(() => useChat());
    await expect(result.current.sendMessage('lost?')).rejects.toThrow('offline');
    expect(messagesOf('c1')).toEqual([]);
  });
});

describe('reactions', () => {
  const held = () => useMessageStore.getState().messages.c1![0]!.reactions;

  test('reacting twice removes the reaction, and the emoji goes with the last user', async () => {
    useMessageStore
      .getState()
      .setMessages('c1', [message('m', { reactions: { '🔥': ['u-x'] } })], null, false);
    const add = vi.spyOn(messageService, 'addReaction').mockResolvedValue();
    const remove = vi.spyOn(messageService, 'removeReaction').mockResolvedValue();
    const { result } = renderHook(() => useChat());
    await act(() => result.current.addReaction('m', '👍'));
    expect(held()).toEqual({ '🔥': ['u-x'], '👍': ['u-me'] });
    await act(() => result.current.addReaction('m', '👍'));
    expect(held()).toEqual({ '🔥': ['u-x'] });
    expect([add.mock.calls.length, remove.mock.calls.length]).toEqual([1, 1]);
  });

  test('a refused reaction puts the previous reactions back', async () => {
    useMessageStore
      .getState()
      .setMessages('c1', [message('m', { reactions: { '👍': ['u-me'] } })], null, false);
    vi.spyOn(messageService, 'removeReaction').mockRejectedValue(new Error('no'));
    const { result } = renderHook(() => useChat());
    await act(() => result.current.addReaction('m', '👍'));
    expect(held()).toEqual({ '👍': ['u-me'] });
  });
});

describe('rooms and typing', () => {
  test('a room the dashboard also holds outlives the chat view moving on', () => {
    pagedServer(0);
    joinChannel('c1'); // the dashboard's card of the channel
    const { rerender, unmount } = renderHook(() => useChat());
    act(() => useServerStore.setState({ activeChannelId: 'c2' }));
    rerender();
    expect(heldChannelRooms()).toEqual(['c1', 'c2']);
    // A view that goes while its channel stays open keeps the room.
    unmount();
    expect(heldChannelRooms()).toEqual(['c1', 'c2']);
    leaveChannel('c1');
    const rooms = socket().sent.filter(([e]) => e.startsWith('channel:'));
    expect(rooms).toEqual([
      ['channel:join', { channelId: 'c1' }],
      ['channel:join', { channelId: 'c2' }],
      ['channel:leave', { channelId: 'c1' }],
    ]);
  });

  test('typing sends a start on every keystroke and one stop 3 s after the last', () => {
    vi.useFakeTimers();
    const { result } = renderHook(() => useChat());
    for (let i = 0; i < 4; i++) {
      result.current.handleTyping();
      vi.advanceTimersByTime(1000);
    }
    vi.advanceTimersByTime(TYPING_STOP_MS);
    const typing = socket()
      .sent.filter(([e]) => e.startsWith('typing:'))
      .map(([e]) => e);
    expect(typing).toEqual([
      'typing:start',
      'typing:start',
      'typing:start',
      'typing:start',
      'typing:stop',
    ]);
  });

  test.each([
    ['the view closes', (hook: { unmount: () => void; rerender: () => void }) => hook.unmount()],
    [
      'the channel changes',
      (hook: { unmount: () => void; rerender: () => void }) => {
        act(() => useServerStore.setState({ activeChannelId: 'c2' }));
        hook.rerender();
      },
    ],
  ])('typing stops at once for its channel when %s inside the 3 s', (_name, leave) => {
    vi.useFakeTimers();
    const hook = renderHook(() => useChat());
    hook.result.current.handleTyping();
    vi.advanceTimersByTime(1000);
    leave(hook);
    const typing = () => socket().sent.filter(([e]) => e.startsWith('typing:'));
    const sent = [
      ['typing:start', { channelId: 'c1' }],
      ['typing:stop', { channelId: 'c1' }],
    ];
    expect(typing()).toEqual(sent);
    // The timer's own stop does not follow.
    vi.advanceTimersByTime(TYPING_STOP_MS);
    expect(typing()).toEqual(sent);
  });
});
