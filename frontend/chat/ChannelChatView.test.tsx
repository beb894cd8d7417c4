import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { useServerStore } from '../servers/useServerStore';
import { resetUserStores } from '../session/resetRegistry';
import { fakeApi, type FakeOutcome, type SeenRequest } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { fakeLayout, type FakeLayout } from '../test/fakeLayout';
import { useDialogStore } from '../shell/feedback/useDialogStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import { ChannelChatView } from './ChannelChatView';
import { TypingIndicator } from './TypingIndicator';
import type { Message } from './types';
import { useChatInputStore } from './useChatInputStore';
import { useMessageStore } from './useMessageStore';
import { composeApp } from '../shell/composition';

// Sign-out empties the stores the composition lists, as in the app.
composeApp();

const me = {
  id: 'u-me',
  email: 'me@brivan.test',
  username: 'me',
  displayName: 'Me',
  avatarUrl: null,
};
const own = (id: string, content: string, extra: Partial<Message> = {}): Message => ({
  id,
  userId: 'u-me',
  user: { username: 'me', displayName: 'Me' },
  content,
  createdAt: new Date().toISOString(),
  ...extra,
});
let api: ReturnType<typeof fakeApi>;
let answer: (request: SeenRequest) => FakeOutcome;

/** Opens #general holding `messages`, or with no page of it held (null). */
function openChannel(messages: Message[] | null) {
  useServerStore.setState({
    activeServerId: 's1',
    activeChannelId: 'c1',
    channels: [
      { id: 'c1', serverId: 's1', name: 'general', type: 'TEXT', position: 0, topic: 'Say hi' },
    ],
    members: [
      {
        id: 'mm',
        userId: 'u-other',
        nickname: 'Ada',
        roles: [],
        user: { id: 'u-other', username: 'ada' },
      },
    ],
  });
  if (messages) useMessageStore.getState().setMessages('c1', messages, null, false);
  return render(
    <MemoryRouter>
      <ChannelChatView />
    </MemoryRouter>,
  );
}

beforeAll(() => {
  // The page's engine scrolls; jsdom has no layout to scroll.
  Element.prototype.scrollTo = () => {};
});

beforeEach(() => {
  resetUserStores();
  useAuthStore.setState({ user: me, isAuthenticated: true });
  answer = () => ({ status: 200, data: {} });
  api = fakeApi((request) => answer(request));
});
afterEach(() => api.restore());

describe('the channel view', () => {
  test('registers what the composer sends to while it is open, and takes it back', () => {
    const view = openChannel([]);
    expect(screen.getByRole('heading', { name: '# general' })).toBeTruthy();
    expect(screen.getByText('This is the beginning of the channel.')).toBeTruthy();
    expect(useChatInputStore.getState().chatProps).toMatchObject({
      placeholder: 'general',
      channelId: 'c1',
    });
    view.unmount();
    expect(useChatInputStore.getState().chatProps).toBeNull();
  });

  test('a reply is stored with the sender name and sent with the next message, then cleared', async () => {
    openChannel([{ ...own('m1', 'question?'), userId: 'u-other', user: { username: 'ada' } }]);
    const row = document.querySelector('.message') as HTMLElement;
    fireEvent.mouseEnter(row);
    await userEvent.click(screen.getByRole('button', { name: 'Reply' }));
    expect(useChatInputStore.getState().replyTo).toEqual({
      id: 'm1',
      content: 'question?',
      username: 'Ada',
    });
    answer = () => ({ status: 201, data: own('m2', 'answer') });
    await act(() => useChatInputStore.getState().chatProps!.onSend('answer', []));
    expect(api.seen.at(-1)?.body).toEqual({ content: 'answer', attachments: [], replyToId: 'm1' });
    expect(useChatInputStore.getState().replyTo).toBeNull();
  });

  test('a declined confirmation sends nothing; a yes deletes', async () => {
    openChannel([own('m1', 'oops')]);
    const row = document.querySelector('.message') as HTMLElement;
    const askToDelete = async () => {
      fireEvent.contextMenu(row, { clientX: 5, clientY: 5 });
      await userEvent.click(screen.getByRole('menuitem', { name: 'Delete' }));
      const dialog = useDialogStore.getState().dialog;
      expect(dialog).toMatchObject({
        type: 'confirm',
        message: 'Are you sure you want to delete this message?',
      });
      return dialog as { resolve: (yes: boolean) => void };
    };
    const first = await askToDelete();
    await act(() => Promise.resolve(first.resolve(false)));
    expect(api.paths()).toEqual([]);
    expect(screen.getByText('oops')).toBeTruthy();

    const second = await askToDelete();
    await act(() => Promise.resolve(second.resolve(true)));
    await waitFor(() => expect(screen.queryByText('oops')).toBeNull());
    expect(api.paths()).toEqual(['DELETE /channels/messages/m1']);
  });

  test('the pinned panel lists a message of only two files as "[2 attachment(s)]"', async () => {
    const files = [1, 2].map((n) => ({
      url: `/storage/uploads/f${n}.pdf`,
      name: `f${n}.pdf`,
      size: 1,
    }));
    answer = ({ path }) =>
      path === '/chat/channels/c1/pins'
        ? {
            status: 200,
            data: [
              own('p1', '', {
                attachments: files,
                isPinned: true,
                pinnedAt: new Date().toISOString(),
              }),
            ],
          }
        : { status: 200, data: {} };
    openChannel([]);
    await userEvent.click(screen.getByRole('button', { name: 'Pinned messages' }));
    expect(await screen.findByText('[2 attachment(s)]')).toBeTruthy();
  });

  test.each([
    ['a plain member', [], false],
    ['a member who manages messages', ['manage_messages'], true],
  ])('%s is offered pin and unpin only with the right to them', async (_who, keys, offered) => {
    const message = { ...own('m1', 'keep this'), userId: 'u-other', isPinned: true };
    answer = ({ method, path }) =>
      method === 'DELETE'
        ? { status: 403, data: { message: 'You cannot unpin messages here' } }
        : path === '/chat/channels/c1/pins'
          ? { status: 200, data: [message] }
          : { status: 200, data: {} };
    openChannel([message]);
    act(() =>
      useServerStore.setState({
        servers: [{ id: 's1', name: 'Owls', ownerId: 'u-other', memberCount: 2, createdAt: '' }],
        members: [
          {
            id: 'm-me',
            userId: 'u-me',
            roles: [
              {
                id: 'r1',
                name: 'r1',
                color: '#99AAB5',
                position: 1,
                permissions: Object.fromEntries(keys.map((k) => [k, true])),
              },
            ],
          },
        ],
      }),
    );
    fireEvent.mouseOver(screen.getByText('keep this'));
    await userEvent.click(screen.getByRole('button', { name: 'Pinned messages' }));
    await screen.findAllByText('keep this');
    expect(screen.queryAllByRole('button', { name: 'Unpin' }).length > 0).toBe(offered);
    if (!offered) return;
    await userEvent.click(screen.getAllByRole('button', { name: 'Unpin' })[0]!);
    await waitFor(() =>
      expect(useToastStore.getState().toasts.map((t) => t.message)).toContain(
        'You cannot unpin messages here',
      ),
    );
  });

  test('a first page that fails says so instead of loading for good, and "Try again" loads it', async () => {
    let fail = true;
    answer = ({ path }) =>
      path === '/channels/c1/messages'
        ? fail
          ? { status: 500, data: {} }
          : {
              status: 200,
              data: { messages: [own('m1', 'back again')], nextCursor: null, hasMore: false },
            }
        : { status: 200, data: [] };
    openChannel(null);
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toContain('The messages could not be loaded.');
    expect(document.querySelector('[aria-busy="true"]')).toBeNull();
    fail = false;
    await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(await screen.findByText('back again')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('jumps in a long channel', () => {
  let layout: FakeLayout;
  const history = Array.from({ length: 400 }, (_, i) =>
    own(`m${i}`, `line ${i}`, {
      createdAt: new Date(Date.UTC(2026, 0, 1, 0, i * 10)).toISOString(),
    }),
  );
  const list = () => document.querySelector('.message-list') as HTMLElement;
  /** The row of a message, when it is in the page and inside the list's view. */
  const shownRow = (id: string) => {
    const message = document.querySelector(`[data-message-id="${id}"]`);
    const row = message?.closest<HTMLElement>('[data-index]');
    if (!row) return null;
    const top = Number(/translateY\((-?[\d.]+)px\)/.exec(row.style.transform)?.[1]);
    const inView = top + row.offsetHeight > list().scrollTop && top < list().scrollTop + 300;
    return inView ? row : null;
  };

  beforeEach(() => {
    layout = fakeLayout({
      isScroller: (el) => el.classList.contains('message-list'),
      viewport: 300,
    });
  });
  afterEach(() => layout.restore());

  test('a pinned message far up shows in the list when its entry is clicked', async () => {
    answer = ({ path }) =>
      path === '/chat/channels/c1/pins'
        ? { status: 200, data: [{ ...history[7]!, isPinned: true }] }
        : { status: 200, data: {} };
    openChannel(history);
    await waitFor(() => expect(shownRow('m399')).toBeTruthy());
    expect(shownRow('m7')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Pinned messages' }));
    await userEvent.click(await screen.findByRole('button', { name: 'line 7' }));
    await waitFor(() => expect(shownRow('m7')).toBeTruthy());
  });

  test('the quote of a reply shows the answered message', async () => {
    const reply = own('r1', 'indeed', {
      createdAt: new Date(Date.UTC(2026, 0, 9)).toISOString(),
      replyTo: { id: 'm3', user: { username: 'me' }, content: 'line 3' },
    });
    openChannel([...history, reply]);
    await waitFor(() => expect(shownRow('r1')).toBeTruthy());
    await userEvent.click(screen.getByRole('button', { name: /line 3/ }));
    await waitFor(() => expect(shownRow('m3')).toBeTruthy());
  });
});

test.each([
  [[], null],
  [['ada'], 'ada is typing...'],
  [['ada', 'bo'], 'ada and bo are typing...'],
  [['ada', 'bo', 'cy'], 'Several people are typing...'],
])('typing names %j read %j', (names, text) => {
  render(<TypingIndicator usernames={names} />);
  if (text === null) expect(screen.queryByRole('status')).toBeNull();
  else expect(screen.getByRole('status').textContent).toBe(text);
});
