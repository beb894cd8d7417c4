import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { useChatInputStore } from '../../chat/useChatInputStore';
import { fakeApi, type SeenRequest } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { renderAt } from '../../test/render';
import { ServerDashboard } from '../ServerDashboard';
import { nightOwls as server, signInAs, testChannel } from '../serverFixtures';
import { useServerStore } from '../useServerStore';
import { useBoardStore } from '../boards/useBoardStore';

const joinVoice = vi.hoisted(() => vi.fn());
vi.mock('../../voice/useMicCheckedJoin', () => ({
  useMicCheckedJoin: () => ({ join: joinVoice, modal: null }),
}));

const channels = [
  testChannel('general', { position: 0 }),
  testChannel('clips', { position: 1, categoryId: 'k1' }),
  testChannel('lobby', { type: 'VOICE', position: 2 }),
];

let api: ReturnType<typeof fakeApi>;
let seen: SeenRequest[];
beforeEach(() => {
  seen = [];
  useServerStore.getState().reset();
  useServerStore.setState({
    servers: [server],
    activeServerId: 's1',
    channels,
    categories: [{ id: 'k1', name: 'Oyun', position: 0 }],
  });
  useToastStore.setState({ toasts: [] });
  signInAs('owner');
  api = fakeApi((r) => {
    seen.push(r);
    return r.method === 'PATCH' ? { status: 500 } : { status: 200, data: [] };
  });
});
afterEach(() => api.restore());

const card = (name: string) => screen.findByRole('group', { name });
/** A card's cell in or out of edit mode (in edit mode it is a drag handle, not a group). */
const cell = (id: string) => document.querySelector<HTMLElement>(`[data-channel-id="${id}"]`)!;

test('sections show their cards; a search hides the rest and clearing it brings them back', async () => {
  renderAt(<ServerDashboard />);
  expect(await card('general')).toBeTruthy();
  expect(screen.getByRole('region', { name: 'Oyun' })).toBeTruthy();
  const search = screen.getByRole('searchbox');
  fireEvent.change(search, { target: { value: 'CLI' } });
  expect(screen.queryByRole('group', { name: 'general' })).toBeNull();
  expect(screen.getByRole('group', { name: 'clips' })).toBeTruthy();
  fireEvent.change(search, { target: { value: 'nothing' } });
  expect(screen.getByText('No channels found')).toBeTruthy();
  fireEvent.change(search, { target: { value: '' } });
  expect(await card('general')).toBeTruthy();
});

test('a server whose channels have not answered yet shows them loading, not "No channels found"', async () => {
  useServerStore.setState({ activeServerId: null, channels: [], categories: [] });
  useServerStore.getState().setActiveServer('s1');
  renderAt(<ServerDashboard />);
  expect((await screen.findByRole('status')).textContent).toBe('Loading...');
  expect(screen.queryByText('No channels found')).toBeNull();
  act(() => useServerStore.getState().setChannels([]));
  expect(screen.getByText('No channels found')).toBeTruthy();
  expect(screen.queryByRole('status')).toBeNull();
  act(() => useServerStore.getState().setChannels(channels));
  expect(await card('general')).toBeTruthy();
});

test.each([
  ['channels', channels],
  // The channels came, but without the categories the categorised ones have no section.
  ['categories', channels.filter((c) => c.categoryId)],
] as const)(
  'a failed %s load says so and offers a new try, never "No channels found"',
  async (list, answered) => {
    useServerStore.setState({ activeServerId: null, channels: [], categories: [] });
    const servers = useServerStore.getState();
    servers.setActiveServer('s1');
    if (list === 'categories') servers.setChannels(answered);
    servers.failListLoad(list);
    renderAt(<ServerDashboard />);
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toContain('The channels could not be loaded.');
    expect(screen.queryByText('No channels found')).toBeNull();

    await userEvent.click(within(alert).getByRole('button', { name: 'Try again' }));
    expect(useServerStore.getState()).toMatchObject({ reloadRequests: 1, failedLists: [] });
    expect((await screen.findByRole('status')).textContent).toBe('Loading...');
    expect(screen.queryByRole('alert')).toBeNull();
    act(() => {
      useServerStore.getState().setCategories([{ id: 'k1', name: 'Oyun', position: 0 }]);
      useServerStore.getState().setChannels(channels);
    });
    expect(await card('clips')).toBeTruthy();
  },
);

test('categories that failed while some channels have none: those show, beside the notice', async () => {
  useServerStore.setState({ activeServerId: null, channels: [], categories: [] });
  const servers = useServerStore.getState();
  servers.setActiveServer('s1');
  servers.setChannels(channels);
  servers.failListLoad('categories');
  renderAt(<ServerDashboard />);
  expect(await card('general')).toBeTruthy();
  expect(screen.queryByRole('group', { name: 'clips' })).toBeNull();
  const alert = screen.getByRole('alert');
  expect(alert.textContent).toContain('The channels could not be loaded.');

  await userEvent.click(within(alert).getByRole('button', { name: 'Try again' }));
  expect(useServerStore.getState()).toMatchObject({ reloadRequests: 1, failedLists: [] });
  expect(screen.queryByRole('alert')).toBeNull();
  act(() => {
    useServerStore.getState().setCategories([{ id: 'k1', name: 'Oyun', position: 0 }]);
    useServerStore.getState().setChannels(channels);
  });
  expect(await card('clips')).toBeTruthy();
  expect(screen.getByRole('group', { name: 'general' })).toBeTruthy();
});

test('a click selects a text card and binds the composer to it; a second click lets it go', async () => {
  renderAt(<ServerDashboard />);
  await userEvent.click(within(await card('general')).getByText('general'));
  expect(useServerStore.getState().activeChannelId).toBe('general');
  expect(useChatInputStore.getState().chatProps).toMatchObject({
    channelId: 'general',
    placeholder: 'general',
  });
  await userEvent.click(within(await card('lobby')).getByText('lobby'));
  expect(useServerStore.getState().activeChannelId).toBe('general');
  await userEvent.click(within(await card('general')).getByText('general'));
  expect(useServerStore.getState().activeChannelId).toBeNull();
  expect(useChatInputStore.getState().chatProps).toBeNull();
});

test('a failed save stays in edit mode; cancel puts every card back', async () => {
  renderAt(<ServerDashboard />);
  await card('general');
  await userEvent.click(screen.getByRole('button', { name: 'Settings' }));
  await userEvent.click(screen.getByRole('menuitem', { name: 'Ekranı Düzenle' }));
  useServerStore.getState().updateChannel('general', { gridRow: 4, gridCol: 2, colSpan: 5 });
  await userEvent.click(screen.getByRole('button', { name: 'Save' }));
  expect(seen.find((r) => r.method === 'PATCH')).toMatchObject({
    path: '/servers/s1/channels/reorder',
    body: {
      channels: [
        {
          id: 'general',
          position: 0,
          categoryId: null,
          gridRow: 4,
          gridCol: 2,
          colSpan: 5,
          minHeight: null,
        },
        {
          id: 'clips',
          position: 1,
          categoryId: 'k1',
          gridRow: null,
          gridCol: null,
          colSpan: null,
          minHeight: null,
        },
        {
          id: 'lobby',
          position: 2,
          categoryId: null,
          gridRow: null,
          gridCol: null,
          colSpan: null,
          minHeight: null,
        },
      ],
    },
  });
  expect(await screen.findByText('Düzenleme Modu')).toBeTruthy();
  await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
  expect(useServerStore.getState().channels).toEqual(channels);
  expect(screen.queryByText('Düzenleme Modu')).toBeNull();
});

test('cancel keeps what other admins deleted and added meanwhile; the next save sends only what is there', async () => {
  renderAt(<ServerDashboard />);
  await card('general');
  await userEvent.click(screen.getByRole('button', { name: 'Settings' }));
  await userEvent.click(screen.getByRole('menuitem', { name: 'Ekranı Düzenle' }));
  useServerStore.getState().updateChannel('general', { gridRow: 4, gridCol: 2 });
  // Meanwhile another admin deletes "clips", adds "news" and renames "lobby".
  act(() => {
    useServerStore.getState().removeChannel('clips');
    useServerStore.getState().addChannel(testChannel('news', { position: 3 }));
    useServerStore.getState().updateChannel('lobby', { name: 'Lounge' });
  });
  await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
  const after = useServerStore.getState().channels;
  expect(after.map((c) => [c.id, c.name, c.gridRow ?? null])).toEqual([
    ['general', 'general', null],
    ['lobby', 'Lounge', null],
    ['news', 'news', null],
  ]);
  expect(screen.queryByRole('group', { name: 'clips' })).toBeNull();

  api.restore();
  api = fakeApi((r) => {
    seen.push(r);
    return { status: 200, data: [] };
  });
  await userEvent.click(screen.getByRole('button', { name: 'Settings' }));
  await userEvent.click(screen.getByRole('menuitem', { name: 'Ekranı Düzenle' }));
  await userEvent.click(screen.getByRole('button', { name: 'Save' }));
  await waitFor(() => expect(screen.queryByText('Düzenleme Modu')).toBeNull());
  const body = [...seen].reverse().find((r) => r.method === 'PATCH')?.body as {
    channels: { id: string }[];
  };
  expect(body.channels.map((c) => c.id)).toEqual(['general', 'lobby', 'news']);
});

test('the server background stops while the viewer has decoration animations off', async () => {
  api.restore();
  const lava = {
    id: 'bg',
    type: 'SERVER_BACKGROUND',
    name: 'Lava',
    styleConfig: { backgroundEffect: 'lava' },
  };
  api = fakeApi((r) =>
    r.path === '/shop/server/s1/decorations'
      ? { status: 200, data: { background: lava, channelFrame: null } }
      : { status: 200, data: [] },
  );
  const canvas = () => document.querySelector('canvas.server-background-canvas');
  try {
    renderAt(<ServerDashboard />);
    await waitFor(() => expect(canvas()).not.toBeNull());
    act(() => useSettingsStore.getState().setDisableDecorationAnimations(true));
    expect(canvas()).toBeNull();
    act(() => useSettingsStore.getState().setDisableDecorationAnimations(false));
    expect(canvas()).not.toBeNull();
  } finally {
    useSettingsStore.getState().setDisableDecorationAnimations(false);
  }
});

test('in edit mode a card only moves: join, poll votes and "Post Ekle" do nothing', async () => {
  joinVoice.mockClear();
  const poll = {
    id: 'p1',
    type: 'POLL' as const,
    content: JSON.stringify(['Yes', 'No']),
    createdAt: '2024-03-05T10:00:00.000Z',
  };
  useBoardStore.setState({ posts: { poll: [poll] }, loading: {} });
  // The dashboard reads its boards again when shown: the poll's board answers its post.
  api.restore();
  api = fakeApi((r) => {
    seen.push(r);
    if (r.method === 'PATCH') return { status: 500 };
    return { status: 200, data: r.path === '/servers/s1/channels/poll/board' ? [poll] : [] };
  });
  useServerStore.setState({
    channels: [
      ...channels,
      testChannel('poll', { type: 'BOARD', position: 3 }),
      testChannel('wall', { type: 'BOARD', position: 4 }),
    ],
  });
  renderAt(<ServerDashboard />);
  const wall = await card('wall');
  await within(wall).findByRole('button', { name: 'Post Ekle' });
  await userEvent.click(screen.getByRole('button', { name: 'Settings' }));
  await userEvent.click(screen.getByRole('menuitem', { name: 'Ekranı Düzenle' }));
  expect(await screen.findByText('Düzenleme Modu')).toBeTruthy();

  fireEvent.click(within(cell('lobby')).getByRole('button', { name: 'Katıl' }));
  fireEvent.click(within(cell('poll')).getByRole('button', { name: /Yes/ }));
  fireEvent.click(within(cell('wall')).getByRole('button', { name: 'Post Ekle' }));
  await act(async () => {});
  expect(joinVoice).not.toHaveBeenCalled();
  expect(seen.filter((r) => r.method !== 'GET')).toEqual([]);
  expect(screen.queryByRole('dialog')).toBeNull();

  // Out of edit mode the same presses act again.
  await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
  fireEvent.click(within(cell('lobby')).getByRole('button', { name: 'Katıl' }));
  expect(joinVoice).toHaveBeenCalledWith('lobby');
  fireEvent.click(within(cell('poll')).getByRole('button', { name: /Yes/ }));
  await waitFor(() =>
    expect(seen.find((r) => r.method === 'POST')).toMatchObject({
      path: '/servers/s1/channels/poll/board/p1/vote',
      body: { optionIdx: 0 },
    }),
  );
  fireEvent.click(within(cell('wall')).getByRole('button', { name: 'Post Ekle' }));
  expect(await screen.findByRole('dialog')).toBeTruthy();
});

test('the composer is bound only to a channel of this server, and named after it', async () => {
  // A channel of another server that found its way into the list is never where Enter posts.
  useServerStore.setState({
    channels: [...channels, testChannel('off-topic', { serverId: 's2', position: 5 })],
  });
  renderAt(<ServerDashboard />);
  await card('general');
  act(() => useServerStore.setState({ activeChannelId: 'off-topic' }));
  expect(useChatInputStore.getState().chatProps).toBeNull();
  act(() => useServerStore.getState().setActiveChannel('general'));
  expect(useChatInputStore.getState().chatProps).toMatchObject({
    channelId: 'general',
    serverId: 's1',
    placeholder: 'general',
    draftKey: 'channel:general',
  });
});

test('moving a category in edit mode keeps the unsaved card moves', async () => {
  api.restore();
  const listed = [
    testChannel('general', { position: 0 }),
    testChannel('clips', { position: 1, categoryId: 'k1' }),
    testChannel('news', { position: 2, categoryId: 'k2' }),
  ];
  useServerStore.setState({
    channels: listed,
    categories: [
      { id: 'k1', name: 'Oyun', position: 0 },
      { id: 'k2', name: 'Haber', position: 1 },
    ],
  });
  api = fakeApi((r) => {
    seen.push(r);
    if (r.method === 'GET' && r.path === '/servers/s1/channels')
      return { status: 200, data: listed };
    return { status: 200, data: r.method === 'GET' ? [] : {} };
  });
  renderAt(<ServerDashboard />);
  await card('news');
  await userEvent.click(screen.getByRole('button', { name: 'Settings' }));
  await userEvent.click(screen.getByRole('menuitem', { name: 'Ekranı Düzenle' }));
  // A drop the owner has not saved yet.
  act(() => useServerStore.getState().updateChannel('news', { gridRow: 3, gridCol: 4 }));
  const haber = screen.getByRole('region', { name: 'Haber' });
  await userEvent.click(within(haber).getByTitle('Yukarı Taşı'));
  await waitFor(() =>
    expect(seen.some((r) => r.method === 'GET' && r.path === '/servers/s1/channels')).toBe(true),
  );
  await act(async () => {});
  expect(useServerStore.getState().channels.find((c) => c.id === 'news')).toMatchObject({
    gridRow: 3,
    gridCol: 4,
  });
  expect(screen.getByText('Düzenleme Modu')).toBeTruthy();
  await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
  expect(useServerStore.getState().channels.find((c) => c.id === 'news')?.gridRow).toBeUndefined();
});
