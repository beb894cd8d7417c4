import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { resetUserStores } from '../../session/resetRegistry';
import { fakeApi, type FakeOutcome, type SeenRequest } from '../../session/testAdapter';
import { useAuthStore } from '../../session/useAuthStore';
import type { User } from '../../session/types';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { useProfileModalStore } from '../../profile/useProfileModalStore';
import { useServerStore } from '../../servers/useServerStore';
import { renderAt } from '../../test/render';
import { HomeDashboard } from '../HomeDashboard';
import type { Friend } from '../types';
import { useFriendStore } from '../useFriendStore';
import {
  CARD_IDS,
  DAILY_TIPS,
  LAYOUT_KEY,
  moveCard,
  parseLayout,
  shownCards,
  tipOfDay,
} from './dashboardLayout';
import { composeApp } from '../../shell/composition';

composeApp();

const all = [...CARD_IDS];
const without = (id: string) => all.filter((x) => x !== id);

describe('the stored layout', () => {
  test.each([
    ['absent', null, { visible: all, order: all }],
    ['unreadable', '{oops', { visible: all, order: all }],
    ['without order', JSON.stringify({ visible: ['tip'] }), { visible: all, order: all }],
    ['not an object', '[1,2]', { visible: all, order: all }],
    [
      'with unknown ids',
      JSON.stringify({ visible: ['tip', 'ghost'], order: ['ghost', ...all] }),
      { visible: ['tip'], order: all },
    ],
    [
      'missing a known id in order',
      JSON.stringify({ visible: all, order: without('tip') }),
      { visible: all, order: [...without('tip'), 'tip'] },
    ],
  ])('%s', (_name, raw, layout) => {
    expect(parseLayout(raw)).toEqual(layout);
  });

  test('"servers" dropped onto "profile" moves to index 0; a drop on itself changes nothing', () => {
    expect(moveCard(all, 'servers', 'profile')[0]).toBe('servers');
    expect(moveCard(all, 'riot', 'riot')).toEqual(all);
    expect(shownCards({ visible: ['tip', 'profile'], order: all })).toEqual(['profile', 'tip']);
  });

  test.each([
    ['2026-03-01T23:59:59Z', 0],
    ['2026-03-02T00:00:00Z', 1],
  ])('the tip at %s is one day on by %i', (time, step) => {
    const base = Math.floor(Date.parse('2026-03-01T12:00:00Z') / 86_400_000);
    expect(tipOfDay(Date.parse(time))).toBe(DAILY_TIPS[(base + step) % 10]);
  });
});

const online = (n: number): Friend[] =>
  Array.from({ length: n }, (_, i) => ({ id: `u-${i}`, username: `pal${i}`, status: 'ONLINE' }));

let api: ReturnType<typeof fakeApi>;
let answer: (request: SeenRequest) => FakeOutcome;
beforeEach(() => {
  resetUserStores();
  localStorage.clear();
  useToastStore.setState({ toasts: [] });
  useAuthStore.setState({
    user: { id: 'u-me', username: 'me', displayName: 'Me' } as User,
    isAuthenticated: true,
  });
  answer = () => ({ status: 500 });
  api = fakeApi((request) => answer(request));
});
afterEach(() => api.restore());

const renderHome = () =>
  render(
    <MemoryRouter>
      <HomeDashboard />
    </MemoryRouter>,
  );
const card = (name: string) => screen.getByRole('region', { name });
const toasts = () => useToastStore.getState().toasts.map((t) => `${t.type}: ${t.message}`);

describe('the home dashboard', () => {
  test('in English the greeting and the home cards show their fixed texts, as in every language', () => {
    renderHome();
    expect(screen.getByRole('heading', { name: 'Hoş geldin, Me!' })).toBeTruthy();
    expect(screen.getByText('Bugün takımını bul, maçını kazan.')).toBeTruthy();
    const findTeam = card('Takım Bul');
    expect(within(findTeam).getByText('Eşleşme Ara')).toBeTruthy();
    expect(card('Sunucularım')).toBeTruthy();
    expect(within(card('Riot Games')).getByText('Hesabını bağla')).toBeTruthy();
  });

  test('hiding the tip and saving stores it; the next visit offers it back', async () => {
    const { unmount } = renderHome();
    await userEvent.click(screen.getByRole('button', { name: 'Kartları Düzenle' }));
    await userEvent.click(screen.getByRole('button', { name: '✕ Günün İpucu' }));
    expect(screen.queryByRole('region', { name: 'Günün İpucu' })).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Kaydet' }));
    expect(JSON.parse(localStorage.getItem(LAYOUT_KEY)!)).toEqual({
      visible: without('tip'),
      order: all,
    });
    unmount();
    renderHome();
    await userEvent.click(screen.getByRole('button', { name: 'Kartları Düzenle' }));
    expect(screen.getByText('Gizli kartlar:')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: '+ Günün İpucu' }));
    expect(card('Günün İpucu')).toBeTruthy();
  });

  test('in edit mode no click on a card acts, not even on a button inside it; ✕ still hides', async () => {
    useServerStore.setState({
      servers: [{ id: 's-1', name: 'Night Owls', ownerId: 'u-x', createdAt: '' }] as never,
      activeServerId: null,
    });
    useFriendStore.setState({ friends: online(1), onlineFriends: online(1) });
    const { router } = renderAt(<HomeDashboard />, '/');
    await userEvent.click(screen.getByRole('button', { name: 'Kartları Düzenle' }));
    const inside = [
      within(card('Sunucularım')).getByRole('button', { name: 'Night Owls' }),
      within(card('Aktif Arkadaşlar')).getByRole('button', { name: /pal0/ }),
      card('Friends'),
      card('Mağaza'),
    ];
    for (const target of inside) await userEvent.click(target);
    expect(router.state.location.pathname).toBe('/');
    expect(router.state.historyAction).toBe('POP');
    expect(useServerStore.getState().activeServerId).toBeNull();
    expect(useProfileModalStore.getState().isOpen).toBe(false);
    await userEvent.click(screen.getByRole('button', { name: '✕ Mağaza' }));
    expect(screen.queryByRole('region', { name: 'Mağaza' })).toBeNull();
    // Out of edit mode the same clicks act again.
    await userEvent.click(screen.getByRole('button', { name: 'Kaydet' }));
    await userEvent.click(card('Friends'));
    expect(router.state.location.pathname).toBe('/friends');
  });

  test.each([
    [
      'recent games',
      { status: 200, data: [{ appId: 570, name: 'Dota 2', playtimeMinutes: 150 }] },
      'Dota 2',
    ],
    ['no recent games', { status: 200, data: [] }, 'No recently played games'],
    ['a failed read', { status: 500 }, 'Could not load your games'],
  ] as const)('a linked Steam account with %s says so', async (_, games, text) => {
    answer = (r) => {
      if (r.path === '/users/me/connections') {
        return { status: 200, data: [{ id: 'c-1', platform: 'steam', username: 'me_s' }] };
      }
      if (r.path === '/platforms/steam/recent-games') return games;
      return { status: 500 };
    };
    renderHome();
    const steam = card('Steam Kütüphanesi');
    await waitFor(() => expect(within(steam).getByText(text)).toBeTruthy());
    expect(within(steam).queryByText('Oyun verisi yükleniyor...')).toBeNull();
  });

  test('seven online friends show five avatars and "+2"', () => {
    useFriendStore.setState({ friends: online(9), onlineFriends: online(7) });
    renderHome();
    const friends = card('Friends');
    expect(within(friends).getByText('+2')).toBeTruthy();
    expect(friends.querySelectorAll('.home-avatars > :not(.home-avatars__more)')).toHaveLength(5);
    expect(friends.textContent).toContain('/ 9 arkadaş');
  });

  test('an Orbels plan ending at the period shows "İptal bekliyor" and "Bitiş: "', () => {
    useSubscriptionStore.setState({
      plan: 'ORBELS',
      expiresAt: '2026-04-05T00:00:00Z',
      cancelAtPeriodEnd: true,
    });
    renderHome();
    const text = card('Abonelik').textContent ?? '';
    expect(within(card('Abonelik')).getByText('Orbels').className).toBe(
      'plan-badge plan-badge--orbels',
    );
    expect(text).toContain('İptal bekliyor');
    expect(text).toContain(
      `Bitiş: ${new Date('2026-04-05T00:00:00Z').toLocaleDateString('tr-TR')}`,
    );
  });

  test('a request by name: empty sends nothing, a refusal keeps the text, success empties it', async () => {
    let refuse = true;
    answer = (r) =>
      r.path === '/friends/request'
        ? refuse
          ? { status: 404, data: { message: 'User not found' } }
          : {
              status: 201,
              data: {
                id: 'r9',
                requesterId: 'u-me',
                addresseeId: 'u-x',
                createdAt: '2026-01-01T00:00:00.000Z',
              },
            }
        : { status: 500 };
    renderHome();
    const box = screen.getByRole('textbox', { name: 'Kullanıcı adı girin' });
    const send = screen.getByRole('button', { name: 'Send' });
    await userEvent.type(box, '   ');
    expect((send as HTMLButtonElement).disabled).toBe(true);
    await userEvent.clear(box);
    await userEvent.type(box, ' ayla {Enter}');
    await waitFor(() => expect(toasts()).toContain('error: İstek gönderilemedi'));
    expect((box as HTMLInputElement).value).toBe(' ayla ');
    refuse = false;
    await userEvent.click(send);
    await waitFor(() => expect((box as HTMLInputElement).value).toBe(''));
    expect(api.seen.filter((r) => r.path === '/friends/request').map((r) => r.body)).toEqual([
      { username: 'ayla' },
      { username: 'ayla' },
    ]);
    expect(useFriendStore.getState().pendingRequests.map((r) => r.id)).toEqual(['r9']);
  });

  test('incoming requests: accept makes a friend, reject drops the row, a failure keeps it', async () => {
    const from = (id: string, name: string) => ({
      id,
      requesterId: `u-${name}`,
      addresseeId: 'u-me',
      status: 'PENDING',
      createdAt: '2026-01-01T00:00:00Z',
      requester: { id: `u-${name}`, username: name, status: 'ONLINE' },
    });
    let failReject = true;
    answer = (r) => {
      if (r.path === '/friends/pending')
        return { status: 200, data: [from('r1', 'ada'), from('r2', 'bo')] };
      if (r.path === '/friends/accept/r1') return { status: 200, data: {} };
      if (r.path === '/friends/reject/r2') return failReject ? { status: 500 } : { status: 200 };
      return { status: 500 };
    };
    renderHome();
    const row = async (name: string) => (await screen.findByText(name)).closest('li')!;
    await userEvent.click(within(await row('bo')).getByRole('button', { name: 'Reject' }));
    await waitFor(() => expect(toasts()).toContain('error: Something went wrong'));
    expect(screen.getByText('bo')).toBeTruthy();
    failReject = false;
    await userEvent.click(within(await row('bo')).getByRole('button', { name: 'Reject' }));
    await waitFor(() => expect(screen.queryByText('bo')).toBeNull());

    await userEvent.click(within(await row('ada')).getByRole('button', { name: 'Accept' }));
    await waitFor(() =>
      expect(useFriendStore.getState().friends.map((f) => f.id)).toEqual(['u-ada']),
    );
    const store = useFriendStore.getState();
    expect(store.onlineFriends.map((f) => f.id)).toEqual(['u-ada']);
    expect(store.pendingRequests).toEqual([]);
  });
});
