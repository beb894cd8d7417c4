import { act, fireEvent, render, screen } from '@testing-library/react';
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
import type { Match } from './matchmakingTypes';
import './PlayerRatingDialog';
import { useMatchmakingStore } from './useMatchmakingStore';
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

function openPage() {
  const view = renderRoutes(
    [
      { path: '/lfg', element: <LfgPage /> },
      { path: '/', element: <p>home</p> },
    ],
    ['/lfg'],
  );
  render(<MatchmakingHost />);
  return view;
}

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
    await tick(20_000);
    expect(mm().queueTime).toBe(10);
    expect(server.paths().filter((p) => p === 'GET /matchmaking/queue/status')).toHaveLength(3);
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

  test('leaving from the match screen opens the rating dialog over the reset page', async () => {
    openPage();
    fireEvent.click(await screen.findByRole('button', { name: 'Ayrıl' }));
    const dialog = await screen.findByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' });
    expect(mm().queueStatus).toBe('idle');
    expect(mm().match).toBeNull();
    // The user is not among those to rate, though the status answer had no entry.
    expect(dialog.querySelectorAll('.rating-card')).toHaveLength(1);
    expect(screen.getByRole('region', { name: 'ada' })).toBeTruthy();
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

  test('a failed ready keeps the screen and says so', async () => {
    answers['POST /matchmaking/ready/m1'] = [{ status: 500 }];
    openPage();
    fireEvent.click(await screen.findByRole('button', { name: '✓ HAZIR OL' }));
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(toasts()).toEqual([['error', 'Something went wrong']]);
    expect(mm().queueStatus).toBe('matched');
    expect(screen.getByText('Eşleşme Bulundu!')).toBeTruthy();
  });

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
