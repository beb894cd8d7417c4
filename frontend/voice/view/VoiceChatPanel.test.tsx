import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { created, fakeIo } from '../../realtime/fakeSocket';

vi.mock('socket.io-client', () => ({ io: fakeIo }));

const { useAuthStore } = await import('../../session/useAuthStore');
const { fakeApi } = await import('../../session/testAdapter');
const { connectSocket, disconnectSocket } = await import('../../realtime/socket');
const { useServerStore } = await import('../../servers/useServerStore');
const { useMessageStore } = await import('../../chat/useMessageStore');
const { useChat } = await import('../../chat/useChat');
const { renderAt } = await import('../../test/render');
const { VoiceChatPanel } = await import('./VoiceChatPanel');
const { VoiceControlBar } = await import('./VoiceControlBar');

import type { Message } from '../../chat/types';

const me = { id: 'u-me', email: 'me@b.test', username: 'me', displayName: 'Me', avatarUrl: null };
const message = (id: string, userId = 'u-kai', minute = 0): Message => ({
  id,
  userId,
  content: `text ${id}`,
  createdAt: new Date(Date.UTC(2026, 0, 1, 12, minute)).toISOString(),
});
const PAGES: Record<string, { messages: Message[]; nextCursor: string | null; hasMore: boolean }> =
  {
    first: {
      messages: [message('m3', 'u-me', 30), message('m2')],
      nextCursor: 'c2',
      hasMore: true,
    },
    c2: { messages: [message('m1', 'u-gone')], nextCursor: null, hasMore: false },
  };

/** The voice view's chat: the panel and the control bar, over one `useChat`. */
function VoiceChat() {
  const chat = useChat();
  return (
    <>
      <VoiceChatPanel chat={chat} onClose={() => {}} />
      <VoiceControlBar
        channelName="Lobby"
        chatOpen
        chat={chat}
        onToggleChat={() => {}}
        onLeave={() => {}}
      />
    </>
  );
}

type Server = ReturnType<typeof fakeApi>;
let server: Server;
let refuseSend = false;
let pagesServed = 0;

beforeEach(() => {
  refuseSend = false;
  pagesServed = 0;
  created.length = 0;
  useAuthStore.setState({ token: 't1', isAuthenticated: true, user: me });
  useServerStore.setState({
    activeServerId: 's1',
    activeChannelId: 'c-lobby',
    members: [
      { id: 'm-kai', userId: 'u-kai', user: { id: 'u-kai', username: 'kai', displayName: 'Kai' } },
      { id: 'm-me', userId: 'u-me', user: { id: 'u-me', username: 'me', displayName: 'Me' } },
    ],
  } as never);
  server = fakeApi((request) => {
    if (request.method === 'GET' && request.path === '/channels/c-lobby/messages') {
      pagesServed += 1;
      return { status: 200, data: pagesServed === 1 ? PAGES.first : PAGES.c2 };
    }
    if (request.method === 'POST' && request.path === '/channels/c-lobby/messages') {
      if (refuseSend) return { status: 500, data: { message: 'down' } };
      const body = request.body as { content: string; attachments: unknown[] };
      return {
        status: 200,
        data: {
          ...message('m-new', 'u-me', 40),
          content: body.content,
          attachments: body.attachments,
        },
      };
    }
    if (request.path === '/storage/upload')
      return {
        status: 200,
        data: {
          url: '/storage/uploads/a.txt',
          originalName: 'a.txt',
          size: 1,
          mimeType: 'text/plain',
        },
      };
    return { status: 404 };
  });
  connectSocket();
  created[created.length - 1]!.receive('connect');
});
afterEach(() => {
  server.restore();
  disconnectSocket();
  useMessageStore.getState().reset();
  useServerStore.getState().reset();
});

const list = () => document.querySelector<HTMLElement>('.voice-chat__list')!;
const box = () => screen.getByRole<HTMLTextAreaElement>('textbox');

describe('the voice view’s chat', () => {
  test('shows the voice channel’s messages with member names, and loads older ones', async () => {
    renderAt(<VoiceChat />);
    expect(await within(list()).findByText('text m2')).toBeTruthy();
    expect(within(list()).getByText('text m3')).toBeTruthy();
    expect(within(list()).getByText('Kai')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Load more' }));
    expect(await within(list()).findByText('text m1')).toBeTruthy();
    // Not a member of the server: the panel names the author "User".
    expect(within(list()).getByText('User')).toBeTruthy();
    expect(useMessageStore.getState().messages['c-lobby']?.map((m) => m.id)).toEqual([
      'm1',
      'm2',
      'm3',
    ]);
    expect(screen.queryByRole('button', { name: 'Load more' })).toBeNull();
  });

  test('the composer sends to the voice channel and the message shows in the panel', async () => {
    renderAt(<VoiceChat />);
    await within(list()).findByText('text m2');
    expect(box().placeholder).toBe('Lobby');
    await userEvent.type(box(), 'hello room{Enter}');
    expect(await within(list()).findByText('hello room')).toBeTruthy();
    const posts = server.seen.filter((r) => r.method === 'POST');
    expect(posts.map((r) => r.body)).toEqual([{ content: 'hello room', attachments: [] }]);
    expect(box().value).toBe('');
  });

  test('a send that fails gives the text back', async () => {
    refuseSend = true;
    renderAt(<VoiceChat />);
    await within(list()).findByText('text m2');
    await userEvent.type(box(), 'not lost{Enter}');
    await waitFor(() => expect(server.seen.some((r) => r.method === 'POST')).toBe(true));
    await waitFor(() => expect(box().value).toBe('not lost'));
    expect(within(list()).queryByText('not lost')).toBeNull();
  });

  test('a file goes up and out with the message', async () => {
    renderAt(<VoiceChat />);
    await within(list()).findByText('text m2');
    const chooser = document.querySelector<HTMLInputElement>('input[type="file"]')!;
    fireEvent.change(chooser, {
      target: { files: [new File(['x'], 'a.txt', { type: 'text/plain' })] },
    });
    await userEvent.type(box(), 'with file{Enter}');
    await waitFor(() =>
      expect(
        server.seen.filter((r) => r.method === 'POST' && r.path.endsWith('/messages')),
      ).toHaveLength(1),
    );
    const post = server.seen.find(
      (r) => r.path === '/channels/c-lobby/messages' && r.method === 'POST',
    );
    expect(post?.body).toEqual({
      content: 'with file',
      attachments: [
        { url: '/storage/uploads/a.txt', name: 'a.txt', size: 1, mimeType: 'text/plain' },
      ],
    });
  });

  test('typing tells the room, and others typing shows under the list', async () => {
    renderAt(<VoiceChat />);
    await within(list()).findByText('text m2');
    await userEvent.type(box(), 'h');
    const sent = created[created.length - 1]!.sent.map(([event]) => event);
    expect(sent).toContain('typing:start');
    useMessageStore.getState().setTypingUsers('c-lobby', ['kai']);
    expect(await screen.findByText(/kai is typing/i)).toBeTruthy();
  });
});
