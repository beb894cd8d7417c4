import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { fakeApi, type FakeOutcome, type SeenRequest } from '../../session/testAdapter';
import { settings } from '../../shell/config';
import { ToastHost } from '../../shell/feedback/ToastHost';
import { useToastStore } from '../../shell/feedback/useToastStore';
import type { LolMatch } from '../riotTypes';
import { LolDashboard } from './LolDashboard';

const match = (n: number, extra: Partial<LolMatch> = {}): LolMatch => ({
  matchId: `TR1_${n}`,
  champion: 'Jinx',
  championIcon: `http://img.test/jinx-${n}.png`,
  win: n < 11,
  gameMode: 'RANKED_SOLO_5x5',
  kills: 4,
  deaths: 2,
  assists: 6,
  cs: 150,
  duration: 1_830,
  timestamp: Date.now() - 3 * 60 * 60_000,
  ...extra,
});

const MATCHES = Array.from({ length: 20 }, (_, n) =>
  match(n, n === 0 ? { champion: 'Ahri', kills: 9, deaths: 0, assists: 7 } : {}),
);

const PROFILE = {
  profile: {
    summoner: { profileIconUrl: 'http://img.test/icon.png', summonerLevel: 187 },
    ranks: [
      {
        queueType: 'CHERRY',
        tier: 'GOLD',
        division: 'I',
        leaguePoints: 75,
        wins: 12,
        losses: 10,
        winRate: 55,
      },
      {
        queueType: 'RANKED_FLEX_SR',
        tier: 'PLATINUM',
        division: 'II',
        leaguePoints: 44,
        wins: 31,
        losses: 27,
        winRate: 53,
      },
      {
        queueType: 'RANKED_SOLO_5x5',
        tier: 'EMERALD',
        division: 'IV',
        leaguePoints: 12,
        wins: 58,
        losses: 49,
        winRate: 54,
      },
    ],
    topChampions: [
      {
        championId: 901,
        championName: 'Champion_901',
        championIcon: '',
        masteryLevel: 5,
        masteryPoints: 64_200,
      },
      {
        championId: 103,
        championName: 'Ahri',
        championIcon: 'http://img.test/ahri.png',
        masteryLevel: 7,
        masteryPoints: 254_300,
      },
    ],
  },
};

type Routes = Record<string, FakeOutcome | ((r: SeenRequest) => FakeOutcome)>;
let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => {
  server?.restore();
  useToastStore.setState({ toasts: [] });
});

async function show(routes: Routes = {}) {
  const all: Routes = {
    'GET /riot/lol/profile': { status: 200, data: PROFILE },
    'GET /riot/lol/matches?count=20': { status: 200, data: { matches: MATCHES } },
    'GET /riot/lol/live-game': { status: 200, data: { liveGame: null } },
    'GET /users/me/featured-matches': { status: 200, data: [] },
    'POST /users/me/featured-matches': (r) => ({ status: 201, data: r.body }),
    ...routes,
  };
  server = fakeApi((request) => {
    const route = all[`${request.method} ${request.path}`];
    if (!route) return { status: 404 };
    return typeof route === 'function' ? route(request) : route;
  });
  render(
    <>
      <LolDashboard riotName="Ember#TR1" />
      <ToastHost />
    </>,
  );
  await screen.findByRole('tablist');
}

const requests = () => server?.paths() ?? [];

describe('LolDashboard overview', () => {
  it('shows the rank cards in queue order, the three figures and the top champions', async () => {
    await show();
    expect(screen.getByText('Seviye 187')).toBeTruthy();
    // The rank cards; the match rows carry the queue labels too.
    expect([...document.querySelectorAll('.rank-card__queue')].map((e) => e.textContent)).toEqual([
      'Solo/Duo',
      'Flex',
      'Muhteşem İkili',
    ]);
    expect(screen.getByText('12 LP — 58W 49L (54%)')).toBeTruthy();
    const figures = [...document.querySelectorAll('.stats-figure')].map((f) => f.textContent);
    // 11 wins of 20; (4+6)*19 + 9+7 over 2*19 deaths.
    expect(figures).toEqual(['55%Son 20 Maç WR', '5.42Ort. KDA', '20Son Maçlar']);
    expect(screen.getByText('Şampiyon #901')).toBeTruthy();
    expect(screen.getByText('Mastery 5 — 64K puan')).toBeTruthy();
    expect(screen.getByText('9/0/7 — KDA Perfect')).toBeTruthy();
    expect(screen.getAllByRole('button', { name: 'Vitrine ekle' })).toHaveLength(10);
    expect(screen.queryByText(/Oyunda/)).toBeNull();
  });

  it('a failed profile warns and still shows the matches; failed matches count as none', async () => {
    await show({ 'GET /riot/lol/profile': { status: 503 } });
    expect(screen.getByRole('alert').textContent).toBe(
      '⚠️ Riot API verisi alınamadı. Sunucunun güncel olduğundan emin olun.',
    );
    expect(screen.getAllByRole('button', { name: 'Vitrine ekle' })).toHaveLength(10);
  });

  it('without matches the figures are 0 and the list says so', async () => {
    await show({ 'GET /riot/lol/matches?count=20': { status: 500 } });
    const figures = [...document.querySelectorAll('.stats-figure__value')].map(
      (f) => f.textContent,
    );
    expect(figures).toEqual(['0%', '0', '0']);
    expect(screen.getByText('Maç bulunamadı')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Maç Geçmişi' }));
    expect(screen.getByText('Maç geçmişi bulunamadı')).toBeTruthy();
  });

  it('a champion icon that fails to load is replaced by the static-data image', async () => {
    await show();
    const icon = screen.getAllByTestId('match-champion-icon')[1] as HTMLImageElement;
    fireEvent.error(icon);
    const replaced = screen.getAllByTestId('match-champion-icon')[1] as HTMLImageElement;
    expect(replaced.src).toBe(
      `${settings.lolDataUrl}/cdn/${settings.lolDataVersion}/img/champion/Jinx.png`,
    );
    fireEvent.error(replaced);
    expect(screen.getAllByTestId('match-champion-icon')).toHaveLength(9);
    // The row keeps a tile in the icon's place, so its columns stay where they were.
    const row = screen
      .getAllByRole('listitem')
      .filter((li) => li.classList.contains('match-row'))[1]!;
    const first = row.querySelector('.match-row__main')!.firstElementChild!;
    expect(first.classList.contains('match-row__icon--missing')).toBe(true);
  });

  it('a rank card whose emblem fails keeps a placeholder emblem', async () => {
    await show();
    const cards = [...document.querySelectorAll('.rank-card')];
    const emblem = cards[0]!.querySelector('img.rank-card__emblem')!;
    fireEvent.error(emblem);
    expect(cards[0]!.querySelector('img')).toBeNull();
    expect(cards[0]!.querySelector('.rank-card__emblem--missing')?.textContent).toBe('E');
    expect(cards[1]!.querySelector('img.rank-card__emblem')).not.toBeNull();
  });
});

describe('featured matches', () => {
  it('the fourth is refused without a request; removing frees a place', async () => {
    await show({
      'GET /users/me/featured-matches': {
        status: 200,
        data: [{ matchId: 'TR1_1' }, { matchId: 'TR1_2' }],
      },
      'DELETE /users/me/featured-matches/TR1_1': { status: 200 },
    });
    const stars = () => screen.getAllByRole('button', { name: /Vitrin/ });
    expect(stars()[1]?.getAttribute('title')).toBe('Vitrinden kaldır');

    fireEvent.click(stars()[0]!);
    await screen.findByText('Maç vitrine eklendi');
    const added = server?.seen.find((r) => r.method === 'POST');
    expect(Object.keys(added?.body as object).sort()).toEqual([
      'assists',
      'champion',
      'championIcon',
      'cs',
      'deaths',
      'duration',
      'gameMode',
      'kills',
      'matchId',
      'timestamp',
      'win',
    ]);

    const before = requests().length;
    fireEvent.click(stars()[3]!);
    await screen.findByText('Maksimum 3 maç sergileyebilirsiniz');
    expect(requests()).toHaveLength(before);

    fireEvent.click(stars()[1]!);
    await screen.findByText('Maç vitrinden kaldırıldı');
    expect(stars()[1]?.getAttribute('title')).toBe('Vitrine ekle');
  });

  it('a refused add shows the API message, else its own text', async () => {
    await show({
      'POST /users/me/featured-matches': { status: 400, data: { message: 'Not your match' } },
    });
    fireEvent.click(screen.getAllByRole('button', { name: 'Vitrine ekle' })[0]!);
    await screen.findByText('Not your match');
  });
});

describe('match detail and live game', () => {
  const participant = (n: number, teamId: number, win: boolean) => ({
    puuid: `p${n}`,
    teamId,
    win,
    championIcon: '',
    spell1Icon: '',
    spell2Icon: '',
    summonerName: `Player${n}`,
    role: 'MIDDLE',
    champLevel: 14,
    kills: 2,
    deaths: 1,
    assists: 3,
    cs: 120,
    goldEarned: 12_345,
    totalDamageDealt: 150_000,
    visionScore: 21,
    items: ['http://img.test/i1.png', '', 'http://img.test/i3.png'],
  });

  it('opens the detail of a row; a failing request opens nothing', async () => {
    await show({
      'GET /riot/lol/matches/TR1_0': {
        status: 200,
        data: {
          match: {
            gameMode: 'RANKED_SOLO_5x5',
            gameDuration: 1_834,
            gameCreation: Date.now() - 48 * 60 * 60_000,
            participants: [
              ...[0, 1, 2, 3, 4].map((n) => participant(n, 100, true)),
              ...[5, 6, 7, 8, 9].map((n) => participant(n, 200, false)),
            ],
          },
        },
      },
      'GET /riot/lol/matches/TR1_1': { status: 500 },
    });
    const rows = screen.getAllByRole('button', { name: /CS/ });
    fireEvent.click(rows[1]!);
    await act(() => Promise.resolve());
    expect(screen.queryByRole('dialog')).toBeNull();

    fireEvent.click(rows[0]!);
    const dialog = await screen.findByRole('dialog', { name: 'Maç Detayı' });
    // A queue type reads as its label, in the row and in the detail.
    expect(within(dialog).getByText('Solo/Duo • 30dk • 2 g önce')).toBeTruthy();
    expect(rows[0]!.textContent).toContain('Solo/Duo');
    expect(rows[0]!.textContent).not.toContain('RANKED_SOLO_5x5');
    expect(within(dialog).getByText(/Mavi Takım — Zafer ✓/)).toBeTruthy();
    expect(within(dialog).getByText(/Kırmızı Takım — Yenilgi/)).toBeTruthy();
    expect(within(dialog).getAllByText('10/5/15')).toHaveLength(2);
    expect(within(dialog).getAllByText('12.3K')).toHaveLength(10);
    expect(within(dialog).getAllByText('👁 21')).toHaveLength(10);
    expect(dialog.querySelectorAll('.match-player__item--empty')).toHaveLength(50);
  });

  it('marks the live tab and the header while a game runs', async () => {
    await show({
      'GET /riot/lol/live-game': {
        status: 200,
        data: {
          liveGame: {
            queueName: 'Ranked Solo/Duo',
            gameMode: 'CLASSIC',
            mapName: "Summoner's Rift",
            gameLength: 754,
            bans: [],
            participants: [
              {
                puuid: 'a',
                teamId: 100,
                championId: 1,
                championIcon: '',
                championName: 'Annie',
                masteryLevel: 0,
                masteryPoints: 0,
                spell1Icon: '',
                spell2Icon: '',
                runeIcon: '',
                summonerName: 'Ember',
                rank: null,
              },
              {
                puuid: 'b',
                teamId: 200,
                championId: 2,
                championIcon: '',
                championName: 'Olaf',
                masteryLevel: 6,
                masteryPoints: 9,
                spell1Icon: '',
                spell2Icon: '',
                runeIcon: '',
                summonerName: 'Rival',
                rank: { tier: 'GOLD', division: 'II', leaguePoints: 40 },
              },
            ],
          },
        },
      },
    });
    expect(screen.getByText('Oyunda')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: '🔴 Canlı Maç' }));
    expect(document.querySelector('.live-game__meta')?.textContent).toBe(
      "Ranked Solo/Duo • Summoner's Rift • 12:34",
    );
    expect(screen.getByText('Unranked')).toBeTruthy();
    expect(screen.getByText('GOLD II — 40 LP')).toBeTruthy();
    expect(screen.getByText('VS')).toBeTruthy();
    expect(document.querySelectorAll('.live-player__mastery')).toHaveLength(1);
  });

  it('without a live game the tab says so', async () => {
    await show({ 'GET /riot/lol/live-game': 'network' });
    fireEvent.click(screen.getByRole('tab', { name: 'Canlı Maç' }));
    expect(screen.getByText('Aktif maçın yok')).toBeTruthy();
  });
});
