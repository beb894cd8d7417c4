import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { TftDashboard } from '../tft/TftDashboard';
import { ValorantDashboard } from '../valorant/ValorantDashboard';

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => server?.restore());

function answer(routes: Record<string, FakeOutcome>) {
  server = fakeApi((r) => routes[`${r.method} ${r.path}`] ?? { status: 404 });
}

const figures = () =>
  [...document.querySelectorAll('.stats-figure')].map((f) => f.textContent ?? '');

const ago = (hours: number) => Date.now() - hours * 60 * 60_000;

describe('ValorantDashboard', () => {
  it('warns when neither the rank nor the matches came, and shows no live game', async () => {
    answer({
      'GET /riot/val/profile': { status: 503 },
      'GET /riot/val/matches?count=20': 'network',
    });
    render(<ValorantDashboard riotName="Ember#TR1" />);
    expect((await screen.findByRole('alert')).textContent).toBe(
      '⚠️ Valorant verisi alınamadı. Sunucunun güncel olduğundan emin olun.',
    );
    expect(screen.getByText('Unranked')).toBeTruthy();
    expect(figures()).toEqual(['0%Win Rate', '0Ort. ACS', '0Son Maçlar']);
    fireEvent.click(screen.getByRole('tab', { name: 'Canlı Maç' }));
    expect(screen.getByText('Aktif maçın yok')).toBeTruthy();
  });

  it('shows the rank card, the figures with a missing ACS as 0, and the rows', async () => {
    const row = (n: number, win: boolean, acs?: number) => ({
      matchId: `v${n}`,
      win,
      score: win ? '13-7' : '9-13',
      map: 'Ascent',
      kills: 20,
      deaths: 10,
      assists: 5,
      ...(acs === undefined ? {} : { acs }),
      timestamp: ago(2),
    });
    answer({
      'GET /riot/val/profile': { status: 200, data: { rank: { tierName: 'Diamond 2', rr: 47 } } },
      'GET /riot/val/matches?count=20': {
        status: 200,
        data: { matches: [row(1, true, 250), row(2, false), row(3, true, 201)] },
      },
    });
    render(<ValorantDashboard riotName="Ember#TR1" />);
    expect(await screen.findByText('Diamond 2')).toBeTruthy();
    expect(screen.getByText('47 RR')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(figures()).toEqual(['67%Win Rate', '150Ort. ACS', '3Son Maçlar']);
    expect(screen.getByText('20/10/5 — ACS 250')).toBeTruthy();
    expect(screen.getAllByText('2 sa önce')).toHaveLength(3);
  });
});

describe('TftDashboard', () => {
  it('warns when neither the rank nor the matches came', async () => {
    answer({
      'GET /riot/tft/profile': { status: 500 },
      'GET /riot/tft/matches?count=20': { status: 500 },
    });
    render(<TftDashboard riotName="Ember#TR1" />);
    expect((await screen.findByRole('alert')).textContent).toBe(
      '⚠️ TFT verisi alınamadı. Sunucunun güncel olduğundan emin olun.',
    );
    expect(figures()).toEqual(['0Ort. Sıralama', '0%Top 4', '0%1. Olma', '0Son Maçlar']);
    expect(screen.queryByRole('tab', { name: 'Canlı Maç' })).toBeNull();
  });

  it('shows placements, levels and traits without the set prefix', async () => {
    const row = (n: number, placement: number, level?: number) => ({
      matchId: `t${n}`,
      placement,
      ...(level === undefined ? {} : { level }),
      traits: ['Set12_Frost', 'Set12_Arcana'],
      duration: 1_830,
      timestamp: ago(30),
    });
    answer({
      'GET /riot/tft/profile': {
        status: 200,
        data: { rank: { tier: 'GOLD', division: 'III', leaguePoints: 61 } },
      },
      'GET /riot/tft/matches?count=20': {
        status: 200,
        data: { matches: [row(1, 1, 8), row(2, 4, 7), row(3, 6)] },
      },
    });
    render(<TftDashboard riotName="Ember#TR1" />);
    expect(await screen.findByText('GOLD III')).toBeTruthy();
    expect(screen.getByText('61 LP')).toBeTruthy();
    expect(figures()).toEqual(['3.7Ort. Sıralama', '67%Top 4', '33%1. Olma', '3Son Maçlar']);
    expect(screen.getByText('#1').className).toContain('tft-place--first');
    expect(screen.getByText('#4').className).toContain('tft-place--top');
    expect(screen.getByText('#6').className).toContain('tft-place--low');
    expect(screen.getByText('Seviye ?')).toBeTruthy();
    expect(screen.getAllByText('Frost, Arcana')).toHaveLength(3);
    expect(screen.getAllByText('30dk • 1 g önce')).toHaveLength(3);
  });
});
