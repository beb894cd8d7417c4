// Thin and malformed answers of the Riot endpoints: every dashboard shows its empty state or its
// warning, never an error.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { LolDashboard } from '../lol/LolDashboard';
import { TftDashboard } from '../tft/TftDashboard';
import { ValorantDashboard } from '../valorant/ValorantDashboard';

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => {
  server?.restore();
  vi.restoreAllMocks();
});
vi.spyOn(console, 'warn').mockImplementation(() => undefined);

const ok = (data: unknown): FakeOutcome => ({ status: 200, data });
const HUGE = 'x'.repeat(1_000_000);
const nested = (depth: number): unknown => (depth === 0 ? {} : { a: nested(depth - 1) });

/** Answers that carry no usable record at all. */
const WORTHLESS: Array<[string, unknown]> = [
  ['an empty body', ''],
  ['null', null],
  ['a number', 42],
  ['a text', 'profile'],
  ['a list', [1, 2]],
  ['deep nesting', nested(200)],
  ['a 1 MB text', HUGE],
];

function answer(routes: Record<string, FakeOutcome>) {
  server = fakeApi((r) => routes[`${r.method} ${r.path}`] ?? { status: 404 });
}

const figures = () =>
  [...document.querySelectorAll('.stats-figure')].map((f) => f.textContent ?? '');

const lolMatch = (extra: Record<string, unknown> = {}) => ({
  matchId: 'TR1_1',
  champion: 'Jinx',
  win: true,
  kills: 3,
  deaths: 1,
  assists: 2,
  ...extra,
});

async function showLol(routes: Record<string, FakeOutcome>) {
  answer({
    'GET /riot/lol/profile': { status: 500 },
    'GET /riot/lol/matches?count=20': { status: 500 },
    'GET /riot/lol/live-game': { status: 500 },
    'GET /users/me/featured-matches': ok([]),
    ...routes,
  });
  render(<LolDashboard riotName="Ember#TR1" />);
  await screen.findByRole('tablist');
}

const LOL_WARNING = '⚠️ Riot API verisi alınamadı. Sunucunun güncel olduğundan emin olun.';

describe('League answers', () => {
  it.each(WORTHLESS)('a profile, match list and live game answered by %s', async (_, data) => {
    await showLol({
      'GET /riot/lol/profile': ok(data),
      'GET /riot/lol/matches?count=20': ok(data),
      'GET /riot/lol/live-game': ok(data),
      'GET /users/me/featured-matches': ok(data),
    });
    expect(screen.getByRole('alert').textContent).toBe(LOL_WARNING);
    expect(screen.getByText('Maç bulunamadı')).toBeTruthy();
    expect(figures()).toEqual(['0%Son 20 Maç WR', '0Ort. KDA', '0Son Maçlar']);
    fireEvent.click(screen.getByRole('tab', { name: 'Canlı Maç' }));
    expect(screen.getByText('Aktif maçın yok')).toBeTruthy();
  });

  it.each([
    ['no fields', {}],
    ['null lists and summoner', { summoner: null, ranks: null, topChampions: null }],
    ['lists of nulls', { ranks: [null, null], topChampions: [null] }],
    ['wrong types', { summoner: 'x', ranks: {}, topChampions: 'Ahri' }],
    ['a rank whose fields are objects', { ranks: [{ queueType: {}, tier: { a: 1 }, wins: {} }] }],
    ['a 20,000-item rank list', { ranks: Array.from({ length: 20_000 }, () => ({})) }],
  ])('a profile with %s shows "Unranked" and level 0', async (_, profile) => {
    await showLol({ 'GET /riot/lol/profile': ok({ profile }) });
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByText('Seviye 0')).toBeTruthy();
    expect(screen.getByText('Unranked')).toBeTruthy();
  });

  it('a rank with huge and negative numbers is drawn within bounds', async () => {
    await showLol({
      'GET /riot/lol/profile': ok({
        profile: {
          ranks: [
            {
              queueType: 'RANKED_SOLO_5x5',
              tier: 'GOLD',
              leaguePoints: 1e308,
              wins: -5,
              losses: NaN,
            },
          ],
        },
      }),
    });
    expect(screen.getByText('1000000 LP — 0W 0L (0%)')).toBeTruthy();
  });

  it.each([
    ['null', null],
    ['a text', 'matches'],
    ['a list of nulls', [null, null]],
    ['rows without ids', [{ champion: 'Jinx' }, { matchId: 7 }, { matchId: '' }]],
    [
      'a 20,000-item list',
      Array.from({ length: 20_000 }, (_, n) => lolMatch({ matchId: `m${n}` })),
    ],
  ])('a match list of %s counts as none', async (_, matches) => {
    await showLol({ 'GET /riot/lol/matches?count=20': ok({ matches }) });
    expect(screen.getByText('Maç bulunamadı')).toBeTruthy();
    expect(figures()).toEqual(['0%Son 20 Maç WR', '0Ort. KDA', '0Son Maçlar']);
  });

  it('keeps the good rows of a list and gives thin rows their defaults', async () => {
    await showLol({
      'GET /riot/lol/matches?count=20': ok({
        matches: [
          null,
          lolMatch(),
          { matchId: {} },
          lolMatch({ matchId: 'TR1_2', kills: 'many', deaths: 1e308, timestamp: 'yesterday' }),
        ],
      }),
    });
    expect(document.querySelectorAll('.match-row')).toHaveLength(2);
    expect(figures()[2]).toBe('2Son Maçlar');
    expect(screen.getByText('3/1/2 — KDA 5.0')).toBeTruthy();
    expect(screen.getByText('0/1000000/2 — KDA 0.0')).toBeTruthy();
  });

  it.each([
    ['no fields', {}],
    ['null lists', { bans: null, participants: null }],
    [
      'players of a third team and without ids',
      { participants: [{ teamId: 300, puuid: 'a' }, { teamId: 100 }] },
    ],
    [
      'fields that are objects',
      { queueName: {}, mapName: [], gameLength: 'long', bans: [{ teamId: 100, championName: {} }] },
    ],
  ])('a live game with %s shows its frame without players', async (_, liveGame) => {
    await showLol({ 'GET /riot/lol/live-game': ok({ liveGame }) });
    fireEvent.click(screen.getByRole('tab', { name: '🔴 Canlı Maç' }));
    expect(screen.getByText('VS')).toBeTruthy();
    expect(document.querySelectorAll('.live-player')).toHaveLength(0);
  });

  it.each([
    ['an empty body', ''],
    ['no match', {}],
    ['a match that is a text', { match: 'TR1_1' }],
  ])('a match detail answered with %s opens nothing', async (_, data) => {
    await showLol({
      'GET /riot/lol/matches?count=20': ok({ matches: [lolMatch()] }),
      'GET /riot/lol/matches/TR1_1': ok(data),
    });
    fireEvent.click(screen.getByRole('button', { name: /CS/ }));
    await act(() => Promise.resolve());
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('a thin match detail shows both teams without players', async () => {
    await showLol({
      'GET /riot/lol/matches?count=20': ok({ matches: [lolMatch()] }),
      'GET /riot/lol/matches/TR1_1': ok({ match: { participants: [{ teamId: 100 }, null] } }),
    });
    fireEvent.click(screen.getByRole('button', { name: /CS/ }));
    await screen.findByRole('dialog', { name: 'Maç Detayı' });
    expect(screen.getByText(/Mavi Takım — Yenilgi/)).toBeTruthy();
    expect(document.querySelectorAll('.match-player')).toHaveLength(0);
  });
});

describe('Valorant and TFT answers', () => {
  it.each(WORTHLESS)('Valorant answers of %s show the warning', async (_, data) => {
    answer({ 'GET /riot/val/profile': ok(data), 'GET /riot/val/matches?count=20': ok(data) });
    render(<ValorantDashboard riotName="Ember#TR1" />);
    expect((await screen.findByRole('alert')).textContent).toContain('Valorant verisi alınamadı');
    expect(screen.getByText('Unranked')).toBeTruthy();
  });

  it.each(WORTHLESS)('TFT answers of %s show the warning', async (_, data) => {
    answer({ 'GET /riot/tft/profile': ok(data), 'GET /riot/tft/matches?count=20': ok(data) });
    render(<TftDashboard riotName="Ember#TR1" />);
    expect((await screen.findByRole('alert')).textContent).toContain('TFT verisi alınamadı');
    expect(figures()).toEqual(['0Ort. Sıralama', '0%Top 4', '0%1. Olma', '0Son Maçlar']);
  });

  it('thin Valorant rows count, a missing ACS as 0', async () => {
    answer({
      'GET /riot/val/profile': ok({ rank: { tierName: {}, rr: 'x' } }),
      'GET /riot/val/matches?count=20': ok({
        matches: [{ matchId: 'v1', win: true }, { win: true }, { matchId: 'v2', acs: 1e308 }],
      }),
    });
    render(<ValorantDashboard riotName="Ember#TR1" />);
    expect(await screen.findByText('0 RR')).toBeTruthy();
    expect(figures()).toEqual(['50%Win Rate', '500000Ort. ACS', '2Son Maçlar']);
  });

  it('TFT rows without traits or level show "?", rows with an impossible placement are dropped', async () => {
    answer({
      'GET /riot/tft/profile': ok({ rank: {} }),
      'GET /riot/tft/matches?count=20': ok({
        matches: [
          { matchId: 't1', placement: 1, traits: null },
          { matchId: 't2', placement: 1e308 },
          { matchId: 't3', placement: 'first' },
          { matchId: 't4', placement: 5, traits: ['Set12_Mage', {}, null] },
        ],
      }),
    });
    render(<TftDashboard riotName="Ember#TR1" />);
    expect(await screen.findByText('0 LP')).toBeTruthy();
    expect(figures()).toEqual(['3.0Ort. Sıralama', '50%Top 4', '50%1. Olma', '2Son Maçlar']);
    expect(screen.getAllByText('Seviye ?')).toHaveLength(2);
    expect(screen.getByText('Mage')).toBeTruthy();
  });
});
