import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeApi, type FakeOutcome, type SeenRequest } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import { lfgGameOf } from './lfgGames';
import { PartyPanel } from './PartyPanel';
import { QueueForm } from './QueueForm';
import { usePartyStore } from './usePartyStore';
import { me } from '../session/sessionFixtures';

const FRIENDS = [
  { friend: { id: 'u-ada', username: 'ada', displayName: 'Ada' } },
  { friend: { id: 'u-bo', username: 'bo', displayName: null } },
];
let server: ReturnType<typeof fakeApi>;
let answers: Record<string, FakeOutcome>;
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);

beforeEach(() => {
  useAuthStore.setState({ user: me });
  usePartyStore.getState().reset();
  useToastStore.setState({ toasts: [] });
  answers = {};
  server = fakeApi((r: SeenRequest) => answers[`${r.method} ${r.path}`] ?? { status: 404 });
});
afterEach(() => server.restore());

function showForm(gameId: string) {
  const onJoin = vi.fn(() => Promise.resolve());
  render(<QueueForm game={lfgGameOf(gameId)} onJoin={onJoin} />);
  return onJoin;
}

describe('the search form', () => {
  test.each([
    ['tft', 'Double Up', '2 kişilik takım bul'],
    ['tft', 'Ranked', '8 kişilik takım bul'],
    ['apex', 'Casual', '3 kişilik takım bul'],
  ])('%s %s: the header reads "%s"', (game, mode, header) => {
    showForm(game);
    fireEvent.click(screen.getByRole('button', { name: mode }));
    expect(screen.getByRole('heading', { name: header })).toBeTruthy();
  });

  test.each([
    ['Emerald', { rank: 'Emerald', rankTier: 0 }],
    ['Gold', { rank: 'Gold', rankTier: 7 }],
    ['', { rankTier: 0 }],
  ])('the rank "%s" is sent as %j', async (rank, expected) => {
    const onJoin = showForm('lol');
    fireEvent.change(screen.getByRole('combobox', { name: 'Rank' }), { target: { value: rank } });
    fireEvent.change(screen.getByRole('combobox', { name: 'Bölge' }), { target: { value: 'EUW' } });
    fireEvent.click(screen.getByRole('button', { name: '🎮 Eşleşme Ara' }));
    await waitFor(() => expect(onJoin).toHaveBeenCalledTimes(1));
    expect(onJoin).toHaveBeenCalledWith({
      game: 'lol',
      gameMode: 'solo_duo',
      region: 'EUW',
      ...expected,
    });
  });

  test("the Riot account's rank stands preset, labelled, until the user picks one", async () => {
    answers['GET /riot/tft/profile'] = {
      status: 200,
      data: { rank: { tier: 'GOLD', division: 'III', leaguePoints: 61 } },
    };
    const onJoin = showForm('tft');
    expect(await screen.findByText('🔗 Riot: GOLD III (61 LP)')).toBeTruthy();
    const rank = screen.getByRole('combobox', { name: 'Rank' });
    expect((rank as HTMLSelectElement).value).toBe('Gold');
    expect(screen.queryByRole('combobox', { name: 'Rol Tercihi' })).toBeNull();
    fireEvent.change(rank, { target: { value: 'Diamond' } });
    expect(screen.queryByText(/🔗 Riot:/)).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '🎮 Eşleşme Ara' }));
    await waitFor(() => expect(onJoin).toHaveBeenCalled());
    expect(onJoin).toHaveBeenCalledWith(expect.objectContaining({ rank: 'Diamond', rankTier: 15 }));
  });

  test('in party mode the search waits for a party; with one it sends the party', async () => {
    answers['POST /matchmaking/party'] = {
      status: 201,
      data: { partyId: 'p1', members: ['u-me'] },
    };
    answers['GET /friends'] = { status: 200, data: FRIENDS };
    const onJoin = showForm('lol');
    fireEvent.click(screen.getByRole('button', { name: '👥 Parti' }));
    const search = screen.getByRole('button', { name: '👥 Parti ile Ara' });
    expect((search as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: '+ Parti Oluştur' }));
    expect(await screen.findByText('Sen')).toBeTruthy();
    expect(toasts()).toEqual([['success', 'Parti oluşturuldu!']]);
    expect((search as HTMLButtonElement).disabled).toBe(false);
    fireEvent.click(search);
    await waitFor(() => expect(onJoin).toHaveBeenCalled());
    expect(onJoin).toHaveBeenCalledWith(expect.objectContaining({ partyId: 'p1' }));
  });
});

describe('the party', () => {
  const party = (members: string[]) => ({ partyId: 'p1', members });
  const showParty = (members: string[]) => {
    const onPartyChange = vi.fn();
    const onLeft = vi.fn();
    render(<PartyPanel party={party(members)} onPartyChange={onPartyChange} onLeft={onLeft} />);
    return { onPartyChange, onLeft };
  };

  test('members are named, the leader marked; a party of four offers no invite', async () => {
    answers['GET /friends'] = { status: 200, data: FRIENDS };
    showParty(['u-ada', 'u-me', 'u-bo', 'u-cemile-long-id']);
    const members = screen.getByRole('list', { name: 'Parti üyeleri' });
    await waitFor(() =>
      expect(
        within(members)
          .getAllByRole('listitem')
          .map((li) => li.textContent),
      ).toEqual(['Ada (Lider)', 'Sen', 'bo', 'u-cemile']),
    );
    expect(screen.queryByRole('button', { name: 'Arkadaş Davet Et' })).toBeNull();
  });

  test('the invite list holds friends who are not members; an invite names the friend', async () => {
    answers['GET /friends'] = { status: 200, data: FRIENDS };
    answers['POST /matchmaking/party/p1/invite'] = { status: 200, data: {} };
    showParty(['u-me', 'u-bo']);
    fireEvent.click(screen.getByRole('button', { name: 'Arkadaş Davet Et' }));
    const list = await screen.findByRole('region', { name: 'Arkadaşlar' });
    await within(list).findByText('Ada');
    expect(within(list).queryByText('@bo')).toBeNull();
    fireEvent.click(within(list).getByRole('button', { name: 'Davet Et' }));
    await waitFor(() => expect(toasts()).toEqual([['success', 'Ada davet edildi!']]));
    expect(server.seen.at(-1)?.body).toEqual({ targetUserId: 'u-ada' });
    expect(screen.queryByRole('region', { name: 'Arkadaşlar' })).toBeNull();
  });

  // The party the user left is forgotten even when others stay in it: holding it would search
  // with a party the user no longer belongs to.
  test.each<[string, FakeOutcome, string[] | null]>([
    ['disbanded', { status: 200, data: { disbanded: true, members: [] } }, null],
    ['not disbanded', { status: 200, data: { disbanded: false, members: ['u-bo'] } }, null],
  ])('leaving, %s', async (_, answer, members) => {
    answers['DELETE /matchmaking/party/p1/leave'] = answer;
    const { onPartyChange, onLeft } = showParty(['u-me', 'u-bo']);
    fireEvent.click(screen.getByRole('button', { name: 'Partiden Ayrıl' }));
    await waitFor(() => expect(onLeft).toHaveBeenCalled());
    expect(onPartyChange).toHaveBeenCalledWith(members && party(members));
  });

  test('failures keep the party and say so', async () => {
    answers['POST /matchmaking/party/p1/invite'] = { status: 500 };
    answers['DELETE /matchmaking/party/p1/leave'] = 'network';
    answers['GET /friends'] = { status: 200, data: FRIENDS };
    const { onPartyChange, onLeft } = showParty(['u-me']);
    fireEvent.click(screen.getByRole('button', { name: 'Partiden Ayrıl' }));
    await waitFor(() => expect(toasts()).toEqual([['error', 'Partiden ayrılamadı']]));
    fireEvent.click(screen.getByRole('button', { name: 'Arkadaş Davet Et' }));
    fireEvent.click((await screen.findAllByRole('button', { name: 'Davet Et' }))[0]!);
    await waitFor(() => expect(toasts().at(-1)).toEqual(['error', 'Davet gönderilemedi']));
    expect(screen.getByRole('region', { name: 'Arkadaşlar' })).toBeTruthy();
    expect(onPartyChange).not.toHaveBeenCalled();
    expect(onLeft).not.toHaveBeenCalled();
  });
});
