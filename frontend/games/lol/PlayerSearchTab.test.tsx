import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { PlayerSearchTab } from './PlayerSearchTab';

const FRIENDS = [
  { friend: { id: 'u-nova', username: 'nova', displayName: 'Nova Star' } },
  { friend: { id: 'u-quill', username: 'quill', displayName: null } },
  { friend: { id: 'u-sable', username: 'sable', displayName: 'Sable' } },
];

const riot = (extra: object) => ({
  id: 'c1',
  platform: 'riot',
  username: 'Nova#EUW',
  verified: true,
  visible: true,
  platformId: null,
  metadata: null,
  ...extra,
});

const PROFILE = {
  summoner: { profileIconUrl: '', summonerLevel: 312 },
  ranks: [
    {
      queueType: 'RANKED_SOLO_5x5',
      tier: 'DIAMOND',
      division: 'I',
      leaguePoints: 88,
      wins: 1,
      losses: 1,
      winRate: 50,
    },
  ],
  topChampions: [],
};
const matchRow = (n: number) => ({
  matchId: `m${n}`,
  champion: 'Yasuo',
  championIcon: '',
  win: true,
  gameMode: 'ARAM',
  kills: 1,
  deaths: 1,
  assists: 1,
  cs: 10,
  duration: 600,
  timestamp: Date.now(),
});

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => server?.restore());

function open(routes: Record<string, FakeOutcome>) {
  server = fakeApi((r) => routes[`${r.method} ${r.path}`] ?? { status: 404 });
  render(<PlayerSearchTab />);
}

const riotRequests = () => (server?.paths() ?? []).filter((p) => p.includes('/riot/'));

describe('the player search', () => {
  it('filters the friends by user name or display name, ignoring case', async () => {
    open({ 'GET /friends': { status: 200, data: FRIENDS } });
    await screen.findByRole('button', { name: 'Nova Star' });
    expect(screen.getByText('Bir arkadaşını seç LoL profilini görüntüle')).toBeTruthy();
    const filter = screen.getByPlaceholderText('Arkadaş veya Riot ID ara...');
    fireEvent.change(filter, { target: { value: 'STAR' } });
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Nova Star']);
    fireEvent.change(filter, { target: { value: 'qui' } });
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['quill']);
    fireEvent.change(filter, { target: { value: 'zz' } });
    expect(screen.getByText('Arkadaş bulunamadı')).toBeTruthy();
  });

  it('a friend without a verified Riot connection asks nothing of the Riot endpoints', async () => {
    open({
      'GET /friends': { status: 200, data: FRIENDS },
      'GET /users/u-quill': {
        status: 200,
        data: { connections: [riot({ verified: false, platformId: 'p' })] },
      },
      'GET /users/u-sable': { status: 200, data: { connections: [] } },
    });
    for (const name of ['quill', 'Sable']) {
      fireEvent.click(await screen.findByRole('button', { name }));
      expect(await screen.findByText('Bu arkadaşınız Riot hesabını bağlamamış.')).toBeTruthy();
    }
    expect(riotRequests()).toEqual([]);
  });

  it.each([
    ['the connection id', { platformId: 'p-nova', metadata: { region: 'EUW' } }, 'p-nova', 'EUW'],
    ['the metadata, in TR by default', { metadata: { puuid: 'p-meta' } }, 'p-meta', 'TR'],
  ])("reads the friend's profile and matches by %s", async (_, extra, puuid, region) => {
    const query = new URLSearchParams({ puuid, region }).toString();
    open({
      'GET /friends': { status: 200, data: FRIENDS },
      'GET /users/u-nova': { status: 200, data: { connections: [riot(extra)] } },
      [`GET /riot/lol/profile?${query}`]: { status: 200, data: { profile: PROFILE } },
      [`GET /riot/lol/matches?${query}&count=10`]: {
        status: 200,
        data: { matches: [1, 2, 3, 4, 5, 6].map(matchRow) },
      },
    });
    fireEvent.click(await screen.findByRole('button', { name: 'Nova Star' }));
    expect(await screen.findByText('Seviye 312')).toBeTruthy();
    expect(screen.getByText('DIAMOND I')).toBeTruthy();
    expect(document.querySelectorAll('.match-row')).toHaveLength(5);
    expect(screen.queryByRole('button', { name: 'Vitrine ekle' })).toBeNull();
  });

  it('failed Riot reads count as empty; a failed profile read says so', async () => {
    open({
      'GET /friends': { status: 200, data: FRIENDS },
      'GET /users/u-nova': { status: 200, data: { connections: [riot({ platformId: 'p' })] } },
      'GET /users/u-sable': { status: 500 },
    });
    fireEvent.click(await screen.findByRole('button', { name: 'Nova Star' }));
    expect(await screen.findByText('Maç bulunamadı')).toBeTruthy();
    expect(riotRequests()).toHaveLength(2);
    fireEvent.click(screen.getByRole('button', { name: 'Sable' }));
    expect(await screen.findByText('Profil yüklenemedi.')).toBeTruthy();
  });
});
