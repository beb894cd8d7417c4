import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { fakeApi, type FakeOutcome, type SeenRequest } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import { NotificationBell } from '../shell/layout/NotificationBell';
import { composeApp } from '../shell/composition';
import { PartyInvites } from './PartyInvites';
import { lfgGameOf } from './lfgGames';
import { PartyPanel } from './PartyPanel';
import { QueueForm } from './QueueForm';
import { useMatchmakingStore } from './useMatchmakingStore';
import { usePartyStore, type PartyInvite } from './usePartyStore';
import { me } from '../session/sessionFixtures';

composeApp();

const FRIENDS = [{ friend: { id: 'u-ada', username: 'ada', displayName: 'Ada' } }];
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);
const parties = () => usePartyStore.getState();
const mm = () => useMatchmakingStore.getState();
const invite = (extra: Partial<PartyInvite> = {}): PartyInvite => ({
  partyId: 'p1',
  fromId: 'u-ada',
  fromName: 'Ada',
  avatarUrl: null,
  members: ['u-ada'],
  ...extra,
});
let answers: Record<string, FakeOutcome>;
let server: ReturnType<typeof fakeApi>;

beforeEach(() => {
  useAuthStore.setState({ user: me, isAuthenticated: true, token: 't' });
  useToastStore.setState({ toasts: [] });
  useNotificationStore.getState().reset();
  parties().reset();
  mm().reset();
  answers = {};
  server = fakeApi((r: SeenRequest) => answers[`${r.method} ${r.path}`] ?? { status: 404 });
});
afterEach(() => server.restore());

describe('the party events', () => {
  test('an invitation is held and announced in the bell', () => {
    dispatchSocketEvent('matchmaking:party_invite', {
      partyId: 'p1',
      leaderId: 'u-ada',
      members: ['u-ada'],
      invitedBy: { id: 'u-ada', username: 'ada', displayName: 'Ada', avatarUrl: '/a.png' },
    });
    expect(parties().invites).toEqual([invite({ avatarUrl: '/a.png' })]);
    expect(useNotificationStore.getState().notifications).toMatchObject([
      { type: 'party_invite', title: 'Ada', body: 'seni partiye davet etti', partyId: 'p1' },
    ]);
    expect(useNotificationStore.getState().unreadCount).toBe(1);
  });

  test.each([
    ['without a party', { invitedBy: { id: 'u-ada', username: 'ada' } }],
    ['without a sender', { partyId: 'p1' }],
    ['to the party the user is in', { partyId: 'p0', invitedBy: { id: 'u-ada' } }],
  ])('an invitation %s is ignored', (_, payload) => {
    parties().setParty({ partyId: 'p0', members: ['u-bo', 'u-me'] });
    dispatchSocketEvent('matchmaking:party_invite', payload);
    expect(parties().invites).toEqual([]);
    expect(useNotificationStore.getState().notifications).toEqual([]);
  });

  test('the leader sees members as they join and go', () => {
    parties().setParty({ partyId: 'p1', members: ['u-me'] });
    dispatchSocketEvent('matchmaking:party_updated', { partyId: 'p1', members: ['u-me', 'u-ada'] });
    expect(parties().party).toEqual({ partyId: 'p1', members: ['u-me', 'u-ada'] });
    expect(mm().partyId).toBe('p1');
    dispatchSocketEvent('matchmaking:party_updated', { partyId: 'p2', members: ['u-bo', 'u-me'] });
    expect(parties().party).toEqual({ partyId: 'p1', members: ['u-me', 'u-ada'] });
  });

  test.each<[string, Record<string, unknown>, string[], string[][]]>([
    [
      'kicked',
      { members: ['u-ada'], kicked: true },
      ['u-ada', 'u-me'],
      [['info', 'Partiden çıkarıldın']],
    ],
    ['left', { members: ['u-ada'] }, ['u-ada', 'u-me'], []],
    [
      'disbanded by the leader',
      { members: [], disbanded: true },
      ['u-ada', 'u-me'],
      [['info', 'Parti dağıldı']],
    ],
    ['disbanded by the user as leader', { members: [], disbanded: true }, ['u-me', 'u-ada'], []],
  ])('a member who is %s lets the party go', (_, change, held, said) => {
    parties().setParty({ partyId: 'p1', members: held });
    parties().addInvite(invite());
    dispatchSocketEvent('matchmaking:party_updated', { partyId: 'p1', ...change });
    expect(parties().party).toBeNull();
    expect(parties().invites).toEqual([]);
    expect(mm().partyId).toBeNull();
    expect(toasts()).toEqual(said);
  });

  test('the leader queuing the party puts its members in the queue', () => {
    const entry = { userId: 'u-ada', game: 'tft', memberIds: ['u-ada', 'u-me'] };
    dispatchSocketEvent('matchmaking:party_queued', { partyId: 'p1', entry });
    expect([mm().queueStatus, mm().queueEntry, mm().queueTime]).toEqual(['queuing', entry, 0]);
    expect(toasts()).toEqual([['info', 'Parti lideri eşleşme aramaya başladı']]);
    // A match that was found meanwhile, or a malformed entry, is left alone.
    mm().setQueueStatus('matched');
    dispatchSocketEvent('matchmaking:party_queued', { partyId: 'p1', entry });
    mm().reset();
    dispatchSocketEvent('matchmaking:party_queued', { partyId: 'p1', entry: { game: 'tft' } });
    expect(mm().queueStatus).toBe('idle');
    expect(toasts()).toHaveLength(1);
  });
});

describe('answering an invitation', () => {
  test('joining from the page holds the party as read, and its bell entry is read', async () => {
    answers['POST /matchmaking/party/p1/join'] = { status: 200, data: {} };
    answers['GET /matchmaking/party/p1'] = {
      status: 200,
      data: { partyId: 'p1', leaderId: 'u-ada', members: ['u-ada', 'u-bo', 'u-me'] },
    };
    dispatchSocketEvent('matchmaking:party_invite', {
      partyId: 'p1',
      members: ['u-ada'],
      invitedBy: { id: 'u-ada', username: 'ada', displayName: 'Ada' },
    });
    render(<PartyInvites />);
    const row = screen.getByRole('listitem');
    expect(row.textContent).toContain('Ada seni partiye davet etti (1/4)');
    fireEvent.click(within(row).getByRole('button', { name: 'Katıl' }));
    await waitFor(() => expect(parties().party?.members).toEqual(['u-ada', 'u-bo', 'u-me']));
    expect(parties().invites).toEqual([]);
    expect(mm().partyId).toBe('p1');
    expect(toasts()).toEqual([['success', 'Partiye katıldın!']]);
    expect(screen.queryByRole('list', { name: 'Parti davetleri' })).toBeNull();
    expect(useNotificationStore.getState().unreadCount).toBe(0);
  });

  test('a refused join keeps the invitation and gives the reason; declining drops it', async () => {
    answers['POST /matchmaking/party/p1/join'] = {
      status: 409,
      data: { message: 'The party is full' },
    };
    parties().addInvite(invite());
    render(<PartyInvites />);
    fireEvent.click(screen.getByRole('button', { name: 'Katıl' }));
    await waitFor(() => expect(toasts()).toEqual([['error', 'The party is full']]));
    expect(parties().party).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Reddet' }));
    expect(parties().invites).toEqual([]);
  });

  test('the bell offers Join while the invitation waits, and joining opens the team search', async () => {
    answers['POST /matchmaking/party/p1/join'] = { status: 200, data: {} };
    answers['GET /matchmaking/party/p1'] = {
      status: 200,
      data: { partyId: 'p1', members: ['u-ada', 'u-me'] },
    };
    dispatchSocketEvent('matchmaking:party_invite', {
      partyId: 'p1',
      members: ['u-ada'],
      invitedBy: { id: 'u-ada', username: 'ada' },
    });
    render(
      <MemoryRouter initialEntries={['/']}>
        <Routes>
          <Route path="/" element={<NotificationBell />} />
          <Route path="/lfg" element={<p>team search</p>} />
        </Routes>
      </MemoryRouter>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Notifications' }));
    fireEvent.click(screen.getByRole('button', { name: 'Katıl: ada' }));
    await screen.findByText('team search');
    expect(parties().party).toEqual({ partyId: 'p1', members: ['u-ada', 'u-me'] });
    expect(useNotificationStore.getState().unreadCount).toBe(0);
  });
});

describe("the leader's panel", () => {
  const show = (members: string[]) => {
    const changes: unknown[] = [];
    render(
      <PartyPanel
        party={{ partyId: 'p1', members }}
        onPartyChange={(party) => changes.push(party)}
        onLeft={() => {}}
      />,
    );
    return changes;
  };

  test('reads the party afresh when it opens', async () => {
    answers['GET /matchmaking/party/p1'] = {
      status: 200,
      data: { partyId: 'p1', members: ['u-me', 'u-ada'] },
    };
    const changes = show(['u-me']);
    await waitFor(() => expect(changes).toEqual([{ partyId: 'p1', members: ['u-me', 'u-ada'] }]));
  });

  test('the leader removes a member; a failure keeps them and says so', async () => {
    answers['GET /friends'] = { status: 200, data: FRIENDS };
    answers['DELETE /matchmaking/party/p1/kick/u-ada'] = { status: 500 };
    const changes = show(['u-me', 'u-ada']);
    const kick = await screen.findByRole('button', { name: 'Ada partiden çıkar' });
    fireEvent.click(kick);
    await waitFor(() => expect(toasts()).toEqual([['error', 'Üye çıkarılamadı']]));
    expect(changes).toEqual([]);
    answers['DELETE /matchmaking/party/p1/kick/u-ada'] = { status: 200, data: {} };
    fireEvent.click(kick);
    await waitFor(() => expect(changes).toEqual([{ partyId: 'p1', members: ['u-me'] }]));
    expect(toasts().at(-1)).toEqual(['success', 'Ada partiden çıkarıldı']);
  });

  test('a member who is not the leader is offered no removal', () => {
    show(['u-ada', 'u-me']);
    expect(screen.queryByRole('button', { name: /partiden çıkar$/ })).toBeNull();
  });
});

describe('the search form of a party', () => {
  test.each([
    ['the leader', ['u-me', 'u-ada'], false],
    ['a member', ['u-ada', 'u-me'], true],
  ])('opens on the party for %s; only the leader may search', (_, members, waits) => {
    parties().setParty({ partyId: 'p1', members });
    render(<QueueForm game={lfgGameOf('tft')} onJoin={() => Promise.resolve()} />);
    expect(screen.getByRole('button', { name: '👥 Parti', pressed: true })).toBeTruthy();
    const search = screen.getByRole('button', { name: '👥 Parti ile Ara' });
    expect((search as HTMLButtonElement).disabled).toBe(waits);
    expect(!!screen.queryByText('Aramayı parti lideri başlatır.')).toBe(waits);
  });
});
