import { act, fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { useMessageStore } from '../chat/useMessageStore';
import { useAuthStore } from '../session/useAuthStore';
import { fakeApi } from '../session/testAdapter';
import { DialogHost } from '../shell/feedback/DialogHost';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { seedPreferences } from '../shell/preferences/preferences';
import { renderRoutes } from '../test/render';
import { movedOrder, railOrder } from './railOrder';
import { ServerRail } from './ServerRail';
import type { Server } from './types';
import { useServerStore } from './useServerStore';

const server = (id: string, extra: Partial<Server> = {}): Server => ({
  id,
  name: id,
  ownerId: 'someone',
  memberCount: 3,
  createdAt: '',
  ...extra,
});

// The rail's lazy parts, loaded ahead so each render finds them at once.
await Promise.all([import('./RailServerList'), import('./ServerContextMenu')]);

let api: ReturnType<typeof fakeApi>;

beforeEach(() => {
  useServerStore.getState().reset();
  useSettingsStore.setState(seedPreferences({}));
  useMessageStore.setState({ activeDmChannelId: null, dmChannels: [], dmUnreadCounts: {} });
  useAuthStore.setState({
    user: { id: 'me', email: '', username: 'me', displayName: null, avatarUrl: null },
  });
  api = fakeApi(() => ({ status: 200, data: {} }));
});
afterEach(() => api.restore());

function renderRail(path = '/') {
  const view = renderRoutes(
    [
      {
        path: '*',
        element: (
          <>
            <ServerRail />
            <DialogHost />
          </>
        ),
      },
    ],
    [path],
  );
  return view;
}

const railNames = async () => {
  const list = await screen.findByRole('list', { name: 'SUNUCULAR' });
  return within(list)
    .getAllByRole('button')
    .map((b) => b.getAttribute('aria-label'));
};

describe('rail order', () => {
  test('with [B, X] stored and servers [A, B, C] the rail shows B, A, C', async () => {
    useServerStore.setState({ servers: [server('A'), server('B'), server('C')] });
    useSettingsStore.setState({ sidebarServerOrder: ['B', 'X'] });
    renderRail();
    expect(await railNames()).toEqual(['B', 'A', 'C']);
  });

  test('without a stored order the store order stands', () => {
    expect(railOrder([server('A'), server('B')], []).map((s) => s.id)).toEqual(['A', 'B']);
  });

  test.each([
    ['C dropped on A', ['B', 'A', 'C'], 'C', 'A', ['B', 'C', 'A']],
    ['B dropped on C', ['B', 'A', 'C'], 'B', 'C', ['A', 'C', 'B']],
    ['a drop on itself', ['B', 'A', 'C'], 'A', 'A', null],
    ['a drop outside', ['B', 'A', 'C'], 'A', null, null],
  ])('%s', (_name, ids, dragged, target, expected) => {
    expect(movedOrder(ids, dragged, target)).toEqual(expected);
  });
});

describe('server icons', () => {
  test('a count of 150 shows "99+"; the pill shows only while the server is not selected', async () => {
    useServerStore.setState({
      servers: [server('A'), server('B')],
      serverUnreadCounts: { A: 150, B: 2 },
      activeServerId: 'A',
    });
    renderRail();
    await railNames();
    const item = (id: string) => document.querySelector(`[data-server-id="${id}"]`)!;
    expect(item('A').querySelector('.server-rail__badge')?.textContent).toBe('99+');
    expect(item('A').querySelector('.server-rail__pill')).toBeNull();
    expect(item('B').querySelector('.server-rail__pill')).not.toBeNull();
  });

  test('a click selects the server, clears its count, closes the DM and goes to /channels', async () => {
    const user = userEvent.setup();
    useServerStore.setState({ servers: [server('A')], serverUnreadCounts: { A: 4 } });
    useMessageStore.setState({ activeDmChannelId: 'dm1' });
    const { router } = renderRail();
    await user.click(await screen.findByRole('button', { name: 'A' }));
    expect(useServerStore.getState()).toMatchObject({
      activeServerId: 'A',
      serverUnreadCounts: {},
    });
    expect(useMessageStore.getState().activeDmChannelId).toBeNull();
    expect(router.state.location.pathname).toBe('/channels');
  });

  test.each([
    ['loads nothing and keeps its channel while its lists are in', [], 0, 'c1'],
    ['loads it again when a list of it failed', ['members'], 1, 'c1'],
  ] as const)(
    'a click on the server already selected %s',
    async (_name, failedLists, reloads, channel) => {
      const user = userEvent.setup();
      useServerStore.setState({
        servers: [server('A')],
        activeServerId: 'A',
        activeChannelId: 'c1',
        failedLists: [...failedLists],
      });
      renderRail();
      await user.click(await screen.findByRole('button', { name: 'A' }));
      expect(useServerStore.getState()).toMatchObject({
        activeServerId: 'A',
        activeChannelId: channel,
        reloadRequests: reloads,
        failedLists: [],
      });
    },
  );

  test('home clears the server and the DM; its bar shows only at home without a server', async () => {
    const user = userEvent.setup();
    useServerStore.setState({ servers: [server('A')], activeServerId: 'A' });
    const { router } = renderRail('/channels');
    expect(document.querySelector('.server-rail__home-bar')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Brivan' }));
    expect(useServerStore.getState().activeServerId).toBeNull();
    expect(router.state.location.pathname).toBe('/');
    expect(document.querySelector('.server-rail__home-bar')).not.toBeNull();
  });

  test('the shortcuts lead to their pages and the current one is marked', async () => {
    const user = userEvent.setup();
    const { router } = renderRail('/shop');
    expect(screen.getByRole('button', { name: 'Mağaza' }).getAttribute('aria-current')).toBe(
      'page',
    );
    await user.click(screen.getByRole('button', { name: 'Oyun' }));
    expect(router.state.location.pathname).toBe('/lfg');
  });
});

describe('the server menu', () => {
  const openMenu = async (id: string) => {
    fireEvent.contextMenu(await screen.findByRole('button', { name: id }), {
      clientX: 10,
      clientY: 10,
    });
    return screen.findByRole('menu');
  };

  test('Delete Server asks first: cancelling deletes nothing, confirming deletes it', async () => {
    const user = userEvent.setup();
    useServerStore.setState({ servers: [server('Mine', { ownerId: 'me' })] });
    renderRail();
    const menu = await openMenu('Mine');
    expect(within(menu).queryByRole('menuitem', { name: 'Leave Server' })).toBeNull();
    await user.click(within(menu).getByRole('menuitem', { name: 'Delete Server' }));
    const dialog = await screen.findByRole('dialog', { name: 'Delete Server' });
    expect(api.paths()).toEqual([]);
    await user.click(within(dialog).getByRole('button', { name: 'Hayır' }));
    expect(api.paths()).toEqual([]);
    expect(useServerStore.getState().servers).toHaveLength(1);

    await user.click(
      within(await openMenu('Mine')).getByRole('menuitem', { name: 'Delete Server' }),
    );
    await user.click(
      within(await screen.findByRole('dialog', { name: 'Delete Server' })).getByRole('button', {
        name: 'Evet',
      }),
    );
    await act(async () => {});
    expect(api.paths()).toEqual(['DELETE /servers/Mine']);
    expect(useServerStore.getState().servers).toEqual([]);
  });

  test('a member leaves; the favourite item follows the preference', async () => {
    const user = userEvent.setup();
    useServerStore.setState({ servers: [server('Theirs', { inviteCode: 'ABC123' })] });
    renderRail();
    let menu = await openMenu('Theirs');
    expect(within(menu).getByRole('menuitem', { name: 'Copy Invite Code' })).toBeTruthy();
    await user.click(within(menu).getByRole('menuitem', { name: 'Add to Favorites' }));
    expect(useSettingsStore.getState().favoriteServerIds).toEqual(['Theirs']);
    menu = await openMenu('Theirs');
    expect(within(menu).getByRole('menuitem', { name: 'Remove from Favorites' })).toBeTruthy();
    await user.click(within(menu).getByRole('menuitem', { name: 'Leave Server' }));
    await act(async () => {});
    expect(api.paths()).toEqual(['POST /servers/Theirs/leave']);
    expect(useServerStore.getState().servers).toEqual([]);
  });
});
