import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { Outlet } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { useMessageStore } from '../chat/useMessageStore';
import { FakeSocket } from '../realtime/fakeSocket';
import { useServerStore } from '../servers/useServerStore';
import { fakeApi, type FakeAnswer, type SeenRequest } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import { renderRoutes } from '../test/render';
import { LfgPage } from './LfgPage';
import { MatchmakingHost } from './MatchmakingHost';
import { matchmakingSocketHandlers } from './matchmakingEvents';
import type { Match } from './matchmakingTypes';
import './PlayerRatingDialog';
import { useMatchmakingStore } from './useMatchmakingStore';
import { usePartyStore } from './usePartyStore';
import { useRatingDialogStore } from './useRatingDialogStore';
import { me } from '../session/sessionFixtures';

const live = vi.hoisted(() => ({ socket: null as FakeSocket | null }));
vi.mock('../realtime/socket', () => ({
  getSocket: () => live.socket,
  subscribeSocket: () => () => {},
}));

const PLAYERS = [
  { userId: 'u-me', username: 'me', avatarUrl: null, ready: false },
  { userId: 'u-ada', username: 'ada', avatarUrl: null, ready: false },
];
const FOUND = {
  matchId: 'm1',
  game: 'tft',
  gameMode: 'double_up',
  region: 'TR',
  playerIds: ['u-me', 'u-ada'],
  dmChannelId: 'dm-match',
  players: PLAYERS,
};
const MATCH: Match = {
  id: 'm1',
  game: 'tft',
  gameMode: 'double_up',
  region: 'TR',
  playerIds: ['u-me', 'u-ada'],
  dmChannelId: 'dm-match',
  status: 'MATCHED',
  createdAt: new Date(0).toISOString(),
  players: PLAYERS,
};
const IDLE = { status: 200, data: { status: 'idle', entry: null, match: null, queueCount: 0 } };

let socket: FakeSocket;
let server: ReturnType<typeof fakeApi>;
let answers: Record<string, FakeAnswer[]>;
const statusAnswers = () => (answers['GET /matchmaking/queue/status'] ??= []);
const mm = () => useMatchmakingStore.getState();
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);
const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

beforeEach(() => {
  socket = new FakeSocket({ auth: {} });
  live.socket = socket;
  useAuthStore.setState({ user: me, isAuthenticated: true, token: 't' });
  useToastStore.setState({ toasts: [] });
  useMatchmakingStore.setState({ selectedGame: 'tft' });
  mm().reset();
  useRatingDialogStore.getState().reset();
  useServerStore.setState({ activeServerId: 's1' });
  useMessageStore.setState({ activeDmChannelId: null });
  answers = {};
  server = fakeApi((r: SeenRequest) => {
    const key = `${r.method} ${r.path}`;
    if (key === 'GET /matchmaking/queue/status') return statusAnswers().shift() ?? IDLE;
    return answers[key]?.shift() ?? { status: 200, data: {} };
  });
});
afterEach(() => {
  server.restore();
  vi.useRealTimers();
});

/** The app's pages under the main layout's matchmaking part, opened at `path`. */
function openApp(path: string) {
  return renderRoutes(
    [
      {
        element: (
          <>
            <Outlet />
            <MatchmakingHost />
          </>
        ),
        children: [
          { path: '/lfg', element: <LfgPage /> },
          { path: '/', element: <p>home</p> },
          { path: '/friends', element: <p>friends</p> },
        ],
      },
    ],
    [path],
  );
}
const openPage = () => openApp('/lfg');

/** A server event as the app-wide handlers receive it, with or without the page open. */
const appWide = (event: keyof typeof matchmakingSocketHandlers, payload: unknown): void => {
  act(() => {
    matchmakingSocketHandlers[event]?.(payload);
  });
};

const PAGE_EVENTS = [
  'matchmaking:match_found',
  'matchmaking:ready_update',
  'matchmaking:all_ready',
  'matchmaking:room_ready',
];

describe('the page and the queue', () => {
  test('the page adds its four handlers on mount and removes only those on unmount', () => {
    const appWide = vi.fn();
    socket.on('matchmaking:match_found', appWide);
    const { unmount } = openPage();
    expect(PAGE_EVENTS.map((e) => socket.count(e))).toEqual([2, 1, 1, 1]);
    unmount();
    expect(PAGE_EVENTS.map((e) => socket.count(e))).toEqual([1, 0, 0, 0]);
    socket.receive('matchmaking:match_found', FOUND);
    expect(appWide).toHaveBeenCalledTimes(1);
  });

  test('while queuing, a one-second clock and a five-second poll that moves on when the status changed', async () => {
    vi.useFakeTimers();
    const queuing = { status: 'queuing', entry: { userId: 'u-me', game: 'tft' }, match: null };
    statusAnswers().push(
      { status: 200, data: { ...queuing, queueCount: 3 } },
      { status: 200, data: { ...queuing, queueCount: 5 } },
      {
        status: 200,
        data: { status: 'matched', entry: queuing.entry, match: FOUND, queueCount: 0 },
      },
    );
    mm().setQueueStatus('queuing');
    openPage();
    await tick(0);
    expect(screen.getByText('Eşleşme aranıyor...')).toBeTruthy();
    expect(screen.getByText('3 kişi kuyrukta')).toBeTruthy();
    expect(screen.getByLabelText('Bekleme süresi').textContent).toBe('00:00');
    await tick(1_000);
    expect(screen.getByLabelText('Bekleme süresi').textContent).toBe('00:01');
    await tick(4_000);
    expect(screen.getByLabelText('Bekleme süresi').textContent).toBe('00:05');
    expect(screen.getByText('5 kişi kuyrukta')).toBeTruthy();
    expect(mm().queueStatus).toBe('queuing');
    await tick(5_000);
    expect(screen.getByText('Eşleşme Bulundu!')).toBeTruthy();
    expect(screen.getByText('Double Up • TR')).toBeTruthy();
    // The clock stops; the poll goes on while the found match waits, and the server's word that
    // it is gone (someone left) takes the screen back to the queue.
    statusAnswers().push(
      { status: 200, data: { status: 'matched', entry: queuing.entry, match: FOUND } },
      { status: 200, data: { ...queuing, queueCount: 1 } },
    );
    await tick(5_000);
    expect(screen.getByText('Eşleşme Bulundu!')).toBeTruthy();
    await tick(5_000);
    expect(screen.getByText('Eşleşme aranıyor...')).toBeTruthy();
    expect(mm().match).toBeNull();
    expect(mm().queueTime).toBe(10);
    expect(server.paths().filter((p) => p === 'GET /matchmaking/queue/status')).toHaveLength(5);
  });

  test('a failed join keeps the form and shows the reason', async () => {
    answers['GET /riot/status'] = [{ status: 200, data: { linked: true, username: 'Ember#TR1' } }];
    answers['POST /matchmaking/queue'] = [
      { status: 409, data: { message: 'Already in the queue' } },
    ];
    openPage();
    fireEvent.click(await screen.findByRole('tab', { name: 'Takım Ara' }));
    fireEvent.click(screen.getByRole('button', { name: '🎮 Eşleşme Ara' }));
    expect(await screen.findByRole('button', { name: '🎮 Eşleşme Ara' })).toBeTruthy();
    expect(toasts()).toEqual([['error', 'Already in the queue']]);
    expect(mm().queueStatus).toBe('idle');
  });
});

describe('the found match', () => {
  beforeEach(() => {
    mm().setQueueStatus('matched');
    mm().setMatch(MATCH);
    mm().setQueueEntry({ userId: 'u-me', game: 'tft' });
    statusAnswers().push({
      status: 200,
      data: { status: 'matched', entry: null, match: FOUND, queueCount: 0 },
    });
  });

  test('leaving a match that never started asks no rating', async () => {
    openPage();
    fireEvent.click(await screen.findByRole('button', { name: 'Ayrıl' }));
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(server.paths()).toContain('DELETE /matchmaking/queue');
    expect(mm().queueStatus).toBe('idle');
    expect(mm().match).toBeNull();
    expect(useRatingDialogStore.getState()).toMatchObject({ pending: null, shown: null });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  test('leaving a match that started opens the rating dialog at once over the reset page', async () => {
    const players = PLAYERS.map((p) => ({ ...p, ready: true }));
    mm().setMatch({ ...MATCH, players });
    statusAnswers()[0] = {
      status: 200,
      data: { status: 'ready', entry: null, match: { ...FOUND, players }, queueCount: 0 },
    };
    openPage();
    fireEvent.click(await screen.findByRole('button', { name: 'Ayrıl' }));
    const dialog = await screen.findByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' });
    expect(mm().queueStatus).toBe('idle');
    expect(mm().match).toBeNull();
    // The user is not among those to rate, though the status answer had no entry.
    expect(dialog.querySelectorAll('.rating-card')).toHaveLength(1);
    expect(screen.getByRole('region', { name: 'ada' })).toBeTruthy();
  });

  test.each([
    [
      'back in the queue',
      { status: 'queuing', entry: { userId: 'u-me', game: 'tft', partyId: null } },
      true,
      'ada left the match before it started. You are back in the queue.',
    ],
    [
      'at the form',
      { status: 'idle', entry: null },
      false,
      'ada left the match before it started. The search has ended.',
    ],
  ])(
    'another player leaving ends the match at once, %s, with who left',
    async (_, where, queueShown, told) => {
      statusAnswers().push(IDLE);
      openPage();
      await screen.findByText('Eşleşme Bulundu!');
      appWide('matchmaking:match_cancelled', {
        matchId: 'm1',
        leftBy: { id: 'u-ada', username: 'ada', displayName: null },
        ...where,
      });
      expect(screen.queryByText('Eşleşme Bulundu!')).toBeNull();
      expect(!!screen.queryByText('Eşleşme aranıyor...')).toBe(queueShown);
      expect(toasts()).toEqual([['info', told]]);
      expect(mm().match).toBeNull();
      expect(mm().dmChannelId).toBeNull();
      expect(mm().queueStatus).toBe(where.status);
      expect(useRatingDialogStore.getState()).toMatchObject({ pending: null, shown: null });
    },
  );

  test('a word of another match changes nothing', () => {
    openPage();
    appWide('matchmaking:match_cancelled', {
      matchId: 'm-other',
      leftBy: { id: 'u-ada', username: 'ada' },
      status: 'idle',
      entry: null,
    });
    expect(mm().match?.id).toBe('m1');
    expect(toasts()).toEqual([]);
  });

  test('leaving from the queue screen opens nothing', async () => {
    statusAnswers().length = 0;
    mm().reset();
    mm().setQueueStatus('queuing');
    openPage();
    fireEvent.click(screen.getByRole('button', { name: 'İptal Et' }));
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(mm().queueStatus).toBe('idle');
    expect(useRatingDialogStore.getState()).toMatchObject({ pending: null, shown: null });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  test.each([
    ['the match still waits', 'matched', 'Eşleşme Bulundu!'],
    ['the match is gone', 'queuing', 'Eşleşme aranıyor...'],
  ])(
    'a failed ready says so and shows where the server has the user: %s',
    async (_, status, shown) => {
      answers['POST /matchmaking/ready/m1'] = [{ status: 409 }];
      statusAnswers().push({
        status: 200,
        data:
          status === 'matched'
            ? { status, entry: null, match: FOUND, queueCount: 0 }
            : { status, entry: { userId: 'u-me', game: 'tft' }, match: null, queueCount: 1 },
      });
      openPage();
      fireEvent.click(await screen.findByRole('button', { name: '✓ HAZIR OL' }));
      await screen.findByText(shown);
      expect(toasts()).toEqual([['error', 'Something went wrong']]);
      expect(mm().queueStatus).toBe(status);
    },
  );

  test("everyone ready: the match's conversation at home, the rating dialog 3 s later, once", async () => {
    vi.useFakeTimers();
    answers['POST /matchmaking/ready/m1'] = [{ status: 200, data: { allReady: false } }];
    const { router } = openPage();
    await tick(0);
    act(() => socket.receive('matchmaking:match_found', { ...FOUND, dmChannelId: 'dm-own' }));
    fireEvent.click(screen.getByRole('button', { name: '✓ HAZIR OL' }));
    await tick(0);
    expect(mm().queueStatus).toBe('ready');
    act(() => socket.receive('matchmaking:ready_update', { userId: 'u-ada' }));
    expect(screen.getAllByText('HAZIR')).toHaveLength(1);

    act(() => socket.receive('matchmaking:all_ready', { playerIds: ['u-me', 'u-ada'] }));
    await tick(0);
    expect(router.state.location.pathname).toBe('/');
    expect(useMessageStore.getState().activeDmChannelId).toBe('dm-own');
    expect(useServerStore.getState().activeServerId).toBeNull();
    expect(screen.getByText('home')).toBeTruthy();

    await tick(2_900);
    expect(screen.queryByRole('dialog')).toBeNull();
    await tick(100);
    expect(screen.getByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' })).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Atla' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(mm().queueStatus).toBe('idle');
    await tick(10_000);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('everyone ready away from the team-finding page', () => {
  test('the conversation opens at home and the rating follows, from wherever the user is', async () => {
    vi.useFakeTimers();
    mm().setQueueStatus('ready');
    mm().setMatch(MATCH);
    mm().setQueueEntry({ userId: 'u-me', game: 'tft' });
    const { router } = openApp('/friends');
    appWide('matchmaking:all_ready', {
      matchId: 'm1',
      playerIds: ['u-me', 'u-ada'],
      dmChannelId: 'dm-started',
    });
    await tick(0);
    expect(toasts()).toEqual([['success', 'Herkes hazır! Oyuna geçin! 🎯🔥']]);
    expect(router.state.location.pathname).toBe('/');
    expect(useMessageStore.getState().activeDmChannelId).toBe('dm-started');
    expect(useServerStore.getState().activeServerId).toBeNull();
    await tick(3_000);
    expect(screen.getByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' })).toBeTruthy();
    // Back on the page while the dialog is up: the server has the user free again.
    await act(() => router.navigate('/lfg'));
    await tick(0);
    expect(screen.getByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Atla' }));
    expect(mm().queueStatus).toBe('idle');
    expect(mm().allReadyMatchId).toBeNull();
  });

  test('a conversation named after the start still opens, once', async () => {
    vi.useFakeTimers();
    mm().setQueueStatus('ready');
    mm().setMatch({ ...MATCH, dmChannelId: null });
    const { router } = openApp('/friends');
    appWide('matchmaking:all_ready', { playerIds: ['u-me', 'u-ada'] });
    await tick(0);
    expect(router.state.location.pathname).toBe('/friends');
    appWide('matchmaking:room_ready', {
      playerIds: ['u-me', 'u-ada'],
      roomId: 'room-1',
      dmChannelId: 'dm-late',
    });
    await tick(0);
    expect(router.state.location.pathname).toBe('/');
    expect(useMessageStore.getState().activeDmChannelId).toBe('dm-late');
    await act(() => router.navigate('/friends'));
    appWide('matchmaking:room_ready', {
      playerIds: ['u-me', 'u-ada'],
      roomId: 'room-1',
      dmChannelId: 'dm-late',
    });
    await tick(0);
    expect(router.state.location.pathname).toBe('/friends');
    await tick(3_000);
    expect(screen.getByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' })).toBeTruthy();
  });
});

describe("a party member's end of the search", () => {
  test.each([
    ['cancelled', "ada cancelled the party's search."],
    ['left_party', 'ada left the party. The search has stopped.'],
  ])('%s: the others leave the queue and are told who', (reason, told) => {
    mm().setQueueStatus('queuing');
    mm().setQueueEntry({ userId: 'u-lead', game: 'tft', partyId: 'p1' });
    openPage();
    expect(screen.getByText('Eşleşme aranıyor...')).toBeTruthy();
    appWide('matchmaking:queue_cancelled', {
      partyId: 'p1',
      by: { id: 'u-ada', username: 'ada', displayName: null },
      reason,
    });
    expect(mm().queueStatus).toBe('idle');
    expect(screen.queryByText('Eşleşme aranıyor...')).toBeNull();
    expect(toasts()).toEqual([['info', told]]);
  });

  test('a member leaves the party from the queue screen, and with it the search', async () => {
    answers['DELETE /matchmaking/party/p1/leave'] = [
      { status: 200, data: { disbanded: false, members: ['u-lead'] } },
    ];
    usePartyStore.getState().setParty({ partyId: 'p1', members: ['u-lead', 'u-me'] });
    mm().setQueueStatus('queuing');
    mm().setQueueEntry({ userId: 'u-lead', game: 'tft', partyId: 'p1' });
    openPage();
    const members = screen.getByRole('list', { name: 'Parti üyeleri' });
    expect(members.textContent).toBe('u-lead (Lider)Sen');
    fireEvent.click(screen.getByRole('button', { name: 'Partiden Ayrıl' }));
    await waitFor(() => expect(screen.queryByText('Eşleşme aranıyor...')).toBeNull());
    expect(server.paths()).toContain('DELETE /matchmaking/party/p1/leave');
    expect(mm().queueStatus).toBe('idle');
    expect(usePartyStore.getState().party).toBeNull();
    expect(toasts()).toEqual([['info', 'You left the party and its search.']]);
    usePartyStore.getState().reset();
  });

  test('a solo search shows no party', () => {
    usePartyStore.getState().setParty({ partyId: 'p1', members: ['u-me', 'u-ada'] });
    mm().setQueueStatus('queuing');
    mm().setQueueEntry({ userId: 'u-me', game: 'tft', partyId: null });
    openPage();
    expect(screen.getByText('Eşleşme aranıyor...')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Partiden Ayrıl' })).toBeNull();
    usePartyStore.getState().reset();
  });

  test("another party's word leaves the queue alone", () => {
    mm().setQueueStatus('queuing');
    mm().setQueueEntry({ userId: 'u-me', game: 'tft', partyId: 'p1' });
    appWide('matchmaking:queue_cancelled', {
      partyId: 'p2',
      by: { id: 'u-ada', username: 'ada' },
      reason: 'cancelled',
    });
    expect(mm().queueStatus).toBe('queuing');
    expect(toasts()).toEqual([]);
  });
});
