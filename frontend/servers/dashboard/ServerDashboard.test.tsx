import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, expect, test } from 'vitest';
import { useChatInputStore } from '../../chat/useChatInputStore';
import { fakeApi, type SeenRequest } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { renderAt } from '../../test/render';
import { ServerDashboard } from '../ServerDashboard';
import { nightOwls as server, signInAs, testChannel } from '../serverFixtures';
import { useServerStore } from '../useServerStore';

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
