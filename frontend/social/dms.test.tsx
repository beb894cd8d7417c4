import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import type { DmChannel, DmMember, Message } from '../chat/types';
import { useChatInputStore } from '../chat/useChatInputStore';
import { useMessageStore } from '../chat/useMessageStore';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { resetUserStores } from '../session/resetRegistry';
import { fakeApi, type FakeOutcome, type SeenRequest } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { DialogHost } from '../shell/feedback/DialogHost';
import { useToastStore } from '../shell/feedback/useToastStore';
import type { User } from '../session/types';
import { DmAddMember } from './DmAddMember';
import { DmConversation } from './DmConversation';
import { DmList } from './DmList';
import { dmHeaderTitle, dmListTitle, formatDmTime, isGroupDm, sortDmChannels } from './dmNames';
import { GroupDmDialog } from './GroupDmDialog';
import type { Friend } from './types';
import { useFriendStore } from './useFriendStore';
import { composeApp } from '../shell/composition';

composeApp();

const sent = vi.hoisted(() => [] as Array<[string, string]>);
const link = vi.hoisted(() => ({ connected: true }));
vi.mock('../realtime/emit', () => ({
  joinDmChannel: (id: string) => sent.push(['join', id]),
  leaveDmChannel: (id: string) => sent.push(['leave', id]),
  deleteDmMessage: (id: string, messageId: string) =>
    link.connected && sent.push(['delete', `${id}/${messageId}`]) > 0,
}));

const member = (n: string): DmMember => ({
  userId: `u-${n}`,
  username: n,
  displayName: n.toUpperCase(),
});
const me = member('me');
const friend = (n: string): Friend => ({ id: `u-${n}`, username: n });
const dm = (id: string, names: string[], extra: Partial<DmChannel> = {}): DmChannel => ({
  id,
  members: [me, ...names.map(member)],
  ...extra,
});
const message = (
  id: string,
  userId: string,
  content: string,
  at = '2026-03-01T10:00:00Z',
): Message => ({
  id,
  userId,
  content,
  createdAt: at,
});

let api: ReturnType<typeof fakeApi>;
let answer: (request: SeenRequest) => FakeOutcome;
beforeAll(() => {
  Element.prototype.scrollTo = () => {};
});
beforeEach(() => {
  resetUserStores();
  sent.length = 0;
  link.connected = true;
  useAuthStore.setState({ user: { id: 'u-me', username: 'me' } as User, isAuthenticated: true });
  answer = () => ({ status: 500 });
  api = fakeApi((request) => answer(request));
});
afterEach(() => api.restore());

describe('names and order', () => {
  test.each([
    [[], 'DM', 'DM'],
    [['ada'], 'ADA', 'ADA'],
    [['ada', 'bo'], 'ADA, BO', 'ADA, BO'],
    [['ada', 'bo', 'cem', 'deniz'], 'ADA, BO +2', 'ADA, BO, CEM, DENIZ'],
  ])('others %j: list "%s", header "%s"', (names, list, header) => {
    expect(dmListTitle(dm('d', names), 'u-me')).toBe(list);
    expect(dmHeaderTitle(dm('d', names), 'u-me')).toBe(header);
  });

  test('newest first by last message, else update, else creation; ties keep their order', () => {
    const channels = [
      dm('created-only', [], { createdAt: '2026-01-03T00:00:00Z' }),
      dm('updated', [], { createdAt: '2026-01-01T00:00:00Z', updatedAt: '2026-01-02T00:00:00Z' }),
      dm('last', [], {
        updatedAt: '2026-01-01T00:00:00Z',
        lastMessage: { content: 'x', createdAt: '2026-01-04T00:00:00Z' },
      }),
      dm('tie-a', [], { createdAt: '2026-01-02T00:00:00Z' }),
      dm('none', []),
    ];
    expect(sortDmChannels(channels).map((c) => c.id)).toEqual([
      'last',
      'created-only',
      'updated',
      'tie-a',
      'none',
    ]);
  });

  test.each([
    ['2026-03-01T09:05:00', 'de', '09:05'],
    ['2026-02-28T23:59:00', 'de', '28.02. 23:59'],
    ['2026-02-28T23:59:00', 'tr', '28/02 23:59'],
  ])('a message of %s reads in %s "%s" on 1 March', (time, locale, shown) => {
    expect(formatDmTime(time, new Date('2026-03-01T12:00:00'), locale)).toBe(shown);
  });
});

describe('DM events', () => {
  test('a member added twice is listed once; an unknown DM changes nothing', () => {
    useMessageStore.setState({ dmChannels: [dm('d1', ['ada'])] });
    for (const id of ['d1', 'd1', 'nope']) {
      dispatchSocketEvent('dm:member_added', { dmChannelId: id, member: member('bo') });
    }
    expect(useMessageStore.getState().dmChannels[0]?.members.map((m) => m.username)).toEqual([
      'me',
      'ada',
      'bo',
    ]);
  });

  test('a message for an unlisted DM reloads the list; a listed one takes the last line', async () => {
    answer = (r) =>
      r.path === '/dm'
        ? { status: 200, data: [dm('d1', ['ada']), dm('d2', ['bo'])] }
        : { status: 500 };
    useMessageStore.setState({ dmChannels: [dm('d1', ['ada'])] });
    dispatchSocketEvent('dm:new', { dmChannelId: 'd2', message: message('m1', 'u-bo', 'selam') });
    await waitFor(() => expect(useMessageStore.getState().dmChannels).toHaveLength(2));

    dispatchSocketEvent('dm:new', { dmChannelId: 'd1', message: message('m2', 'u-me', 'own') });
    const d1 = useMessageStore.getState().dmChannels.find((c) => c.id === 'd1');
    expect(d1?.lastMessage?.content).toBe('own');
  });

  test('another DM gets a badge; opening it clears the badge though the read request fails', async () => {
    useMessageStore.setState({ dmChannels: [dm('d1', ['ada']), dm('d2', ['bo'])] });
    useMessageStore.getState().setActiveDmChannel('d1');
    dispatchSocketEvent('dm:new', { dmChannelId: 'd2', message: message('m1', 'u-bo', 'a') });
    dispatchSocketEvent('dm:new', { dmChannelId: 'd2', message: message('m2', 'u-bo', 'b') });
    dispatchSocketEvent('dm:new', { dmChannelId: 'd1', message: message('m3', 'u-ada', 'c') });
    dispatchSocketEvent('dm:new', { dmChannelId: 'd2', message: message('m4', 'u-me', 'mine') });
    expect(useMessageStore.getState().dmUnreadCounts).toEqual({ d2: 2 });
    useMessageStore.getState().setActiveDmChannel('d2');
    expect(useMessageStore.getState().dmUnreadCounts).toEqual({});
    await waitFor(() => expect(api.paths()).toContain('POST /dm/d2/read'));
    expect(useMessageStore.getState().dmUnreadCounts).toEqual({});
  });
});

function openConversation(channel: DmChannel, messages?: Message[]) {
  useMessageStore.setState({ dmChannels: [channel], activeDmChannelId: channel.id });
  if (messages) useMessageStore.getState().setDmMessages(channel.id, messages, null, false);
  return render(
    <MemoryRouter>
      <DmConversation />
    </MemoryRouter>,
  );
}

describe('the conversation', () => {
  test('it joins the room, loads the first page oldest first and names the other member', async () => {
    answer = (r) =>
      r.path === '/dm/d1/messages'
        ? {
            status: 200,
            data: {
              messages: [message('m2', 'u-ada', 'second'), message('m1', 'u-me', 'first')],
              nextCursor: null,
              hasMore: false,
            },
          }
        : { status: 500 };
    openConversation(dm('d1', ['ada']));
    expect(screen.getByRole('heading', { name: 'ADA' })).toBeTruthy();
    await screen.findByText('second');
    const rows = [...document.querySelectorAll('[data-message-id]')].map((r) => r.textContent);
    expect(rows[0]).toContain('You');
    expect(rows[1]).toContain('ADA');
    expect(sent).toEqual([['join', 'd1']]);
    expect(useChatInputStore.getState().chatProps?.placeholder).toBe('ADA');
  });

  test('a failed send reaches the composer; an empty one sends nothing', async () => {
    openConversation(dm('d1', ['ada']), []);
    const { onSend } = useChatInputStore.getState().chatProps!;
    await onSend('   ', []);
    expect(api.paths()).not.toContain('POST /dm/d1/messages');
    await expect(onSend(' hi ', [])).rejects.toBeTruthy();
    expect(api.seen.find((r) => r.path === '/dm/d1/messages')?.body).toEqual({
      content: 'hi',
      attachments: [],
    });
  });

  test('deleting an own message asks the server and removes it at once', async () => {
    openConversation(dm('d1', ['ada']), [message('m1', 'u-me', 'oops')]);
    await userEvent.pointer({ keys: '[MouseRight]', target: screen.getByText('oops') });
    await userEvent.click(screen.getByRole('menuitem', { name: 'Delete Message' }));
    expect(sent).toContainEqual(['delete', 'd1/m1']);
    expect(screen.queryByText('oops')).toBeNull();
  });

  test('a delete without a connection sends nothing and keeps the message, with an error', async () => {
    link.connected = false;
    openConversation(dm('d1', ['ada']), [message('m1', 'u-me', 'oops')]);
    await userEvent.pointer({ keys: '[MouseRight]', target: screen.getByText('oops') });
    await userEvent.click(screen.getByRole('menuitem', { name: 'Delete Message' }));
    expect(sent.filter(([kind]) => kind === 'delete')).toEqual([]);
    expect(screen.getByText('oops')).toBeTruthy();
    expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual(['Something went wrong']);
  });

  test("another member's delete leaves the open conversation, the unread count and the list line", () => {
    const held = [message('m1', 'u-ada', 'hello'), message('m2', 'u-ada', 'oops')];
    openConversation(dm('d1', ['ada']), held);
    const store = useMessageStore.getState();
    store.addDmChannel(dm('d2', ['bo']));
    for (const m of [message('n1', 'u-bo', 'one'), message('n2', 'u-bo', 'two')])
      act(() => dispatchSocketEvent('dm:new', { dmChannelId: 'd2', message: m }));
    expect(useMessageStore.getState().dmUnreadCounts.d2).toBe(2);

    act(() =>
      dispatchSocketEvent('dm:message_deleted', {
        dmChannelId: 'd1',
        messageId: 'm2',
        lastMessage: { content: 'hello', createdAt: '2026-03-01T10:00:00Z' },
      }),
    );
    expect(screen.queryByText('oops')).toBeNull();
    expect(screen.getByText('hello')).toBeTruthy();
    act(() =>
      dispatchSocketEvent('dm:message_deleted', {
        dmChannelId: 'd2',
        messageId: 'n2',
        lastMessage: { content: 'one', createdAt: '2026-03-01T10:00:00Z' },
      }),
    );
    const state = useMessageStore.getState();
    expect(state.dmUnreadCounts.d2).toBe(1);
    expect(state.dmMessages.d2?.map((m) => m.id)).toEqual(['n1']);
    expect(state.dmChannels.find((c) => c.id === 'd2')?.lastMessage?.content).toBe('one');
  });

  test("others' messages offer no delete", async () => {
    openConversation(dm('d1', ['ada']), [message('m1', 'u-ada', 'theirs')]);
    await userEvent.pointer({ keys: '[MouseRight]', target: screen.getByText('theirs') });
    expect(screen.getByRole('menuitem', { name: 'Copy Message ID' })).toBeTruthy();
    expect(screen.queryByRole('menuitem', { name: 'Delete Message' })).toBeNull();
  });
});

describe('growing a conversation', () => {
  test.each([
    [1, ['bo', 'cem', 'deniz', 'ece'], 4],
    [3, ['bo', 'cem', 'deniz', 'ece'], 2],
    [4, ['bo', 'cem', 'deniz', 'ece'], 0],
  ])(
    'with %i other member(s) the add list offers %j minus members, %i in all',
    (others, friends, shown) => {
      const names = ['ada', 'bo', 'cem', 'deniz', 'ece'].slice(0, others);
      useFriendStore.setState({ friends: friends.map(friend) });
      render(<DmAddMember channel={dm('d1', names)} onClose={() => {}} />);
      expect(screen.queryAllByRole('button')).toHaveLength(shown);
      expect(screen.getByText(`Add Member (${others + 1}/5)`)).toBeTruthy();
      if (others + 1 >= 5) expect(screen.getByText('Maximum 5 members')).toBeTruthy();
    },
  );

  test('adding to a one-to-one DM stores the answer and closes the list', async () => {
    const grown = dm('d1', ['ada', 'bo']);
    answer = (r) => (r.path === '/dm/d1/members' ? { status: 200, data: grown } : { status: 500 });
    useFriendStore.setState({ friends: [friend('bo')] });
    useMessageStore.setState({ dmChannels: [dm('d1', ['ada'])] });
    const onClose = vi.fn();
    render(<DmAddMember channel={dm('d1', ['ada'])} onClose={onClose} />);
    await userEvent.click(screen.getByRole('button', { name: /bo/ }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(useMessageStore.getState().dmChannels[0]?.members).toHaveLength(3);
  });

  test('the group dialog takes four friends at most and shows a refusal in itself', async () => {
    answer = (r) =>
      r.path === '/dm/group' ? { status: 400, data: { message: 'Nope' } } : { status: 500 };
    useFriendStore.setState({ friends: ['ada', 'bo', 'cem', 'deniz', 'ece'].map(friend) });
    render(<GroupDmDialog onClose={() => {}} />);
    for (const name of ['ada', 'bo', 'cem', 'deniz', 'ece']) {
      await userEvent.click(screen.getByRole('button', { name: new RegExp(`${name}$`) }));
    }
    expect(screen.getByText('Select Friends · 4/4 · Maximum 5 members')).toBeTruthy();
    const fifth = screen.getByRole('button', { name: /ece$/ });
    expect(fifth.getAttribute('aria-pressed')).toBe('false');
    await userEvent.click(screen.getByRole('button', { name: 'Create' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Nope');
    expect(api.seen.find((r) => r.path === '/dm/group')?.body).toEqual({
      targetUserIds: ['u-ada', 'u-bo', 'u-cem', 'u-deniz'],
    });
    await act(async () => {});
  });
});

describe('groups', () => {
  test("a group's menu has no action on one member, and leaving it takes it off the list", async () => {
    useFriendStore.setState({ friends: [friend('ada')] });
    answer = (r) =>
      r.method === 'DELETE' && r.path === '/dm/g1/members/u-me'
        ? { status: 204 }
        : { status: 200, data: useMessageStore.getState().dmChannels };
    useMessageStore.setState({
      dmChannels: [dm('g1', ['ada', 'bo']), dm('d1', ['ada'])],
      activeDmChannelId: 'g1',
    });
    render(
      <MemoryRouter>
        <DmList onSelect={() => {}} />
        <DialogHost />
      </MemoryRouter>,
    );
    const entry = (name: string) => screen.getByRole('button', { name: new RegExp(`${name}$`) });
    await userEvent.pointer({ keys: '[MouseRight]', target: entry('ADA, BO') });
    expect(screen.queryByRole('menuitem', { name: 'Remove Friend' })).toBeNull();
    expect(screen.queryByRole('menuitem', { name: 'Copy User ID' })).toBeNull();
    await userEvent.click(screen.getByRole('menuitem', { name: 'Leave Group' }));
    await userEvent.click(await screen.findByRole('button', { name: 'Evet' }));
    await waitFor(() =>
      expect(useMessageStore.getState().dmChannels.map((c) => c.id)).toEqual(['d1']),
    );
    expect(useMessageStore.getState().activeDmChannelId).toBeNull();

    // A one-to-one conversation keeps its friend's actions.
    await userEvent.pointer({ keys: '[MouseRight]', target: entry('ADA') });
    expect(screen.getByRole('menuitem', { name: 'Remove Friend' })).toBeTruthy();
  });

  test("a member who leaves goes from the others' copy of the group", () => {
    useMessageStore.setState({ dmChannels: [dm('g1', ['ada', 'bo'])] });
    act(() => dispatchSocketEvent('dm:member_removed', { dmChannelId: 'g1', userId: 'u-bo' }));
    expect(useMessageStore.getState().dmChannels[0]?.members.map((m) => m.username)).toEqual([
      'me',
      'ada',
    ]);
  });

  test('a group of three that loses one stays one group entry beside the pair of the two left', () => {
    useMessageStore.setState({
      dmChannels: [dm('g1', ['ada', 'bo'], { isGroup: true }), dm('d1', ['ada'])],
    });
    render(
      <MemoryRouter>
        <DmList onSelect={() => {}} />
      </MemoryRouter>,
    );
    act(() => dispatchSocketEvent('dm:member_removed', { dmChannelId: 'g1', userId: 'u-bo' }));
    const group = useMessageStore.getState().dmChannels.find((c) => c.id === 'g1');
    expect(group && isGroupDm(group)).toBe(true);
    // Both entries read "ADA", but only the pair's is a one-to-one; the group keeps its badge.
    const entries = screen.getAllByRole('button', { name: /ADA$/ });
    expect(entries).toHaveLength(2);
    expect(entries.filter((e) => e.querySelector('.dm-entry__group'))).toHaveLength(1);
  });

  test("the leaver's other pages drop the group when told of their own leaving", () => {
    useMessageStore.setState({ dmChannels: [dm('g1', ['ada', 'bo']), dm('d1', ['ada'])] });
    act(() => dispatchSocketEvent('dm:member_removed', { dmChannelId: 'g1', userId: 'u-me' }));
    expect(useMessageStore.getState().dmChannels.map((c) => c.id)).toEqual(['d1']);
  });

  test.each([
    ['a pair', dm('d1', ['ada']), false],
    ['three members', dm('g1', ['ada', 'bo']), true],
    ['a group of two', dm('g2', ['ada'], { isGroup: true }), true],
  ])('%s is a group: %s', (_name, channel, group) => {
    expect(isGroupDm(channel)).toBe(group);
  });

  test('a new group without messages shows its empty state', async () => {
    answer = () => ({ status: 200, data: { messages: [], nextCursor: null, hasMore: false } });
    openConversation(dm('g1', ['ada', 'bo']));
    expect(await screen.findByText('No messages yet. Start the conversation!')).toBeTruthy();
  });
});
