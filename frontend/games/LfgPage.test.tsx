import { screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { fakeApi, type FakeOutcome } from '../session/testAdapter';
import { renderAt } from '../test/render';
import { LfgPage } from './LfgPage';

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => server?.restore());

function open(status: FakeOutcome, connections: FakeOutcome) {
  server = fakeApi((r) => {
    if (r.path === '/riot/status') return status;
    if (r.path === '/users/me/connections') return connections;
    return { status: 503 };
  });
  renderAt(<LfgPage />, '/lfg');
}

const RIOT = { id: 'c-riot', platform: 'riot', username: 'Ember#TR1', verified: true };

describe('the Riot gate of the matchmaking page', () => {
  it.each([
    [
      'the status says linked',
      { status: 200, data: { linked: true, username: 'Ember#TR1' } },
      { status: 500 },
    ],
    [
      'the status fails and a verified connection exists',
      'network' as const,
      { status: 200, data: [RIOT] },
    ],
  ])('shows the dashboard when %s', async (_, status, connections) => {
    open(status, connections);
    expect(await screen.findByText('Ember#TR1')).toBeTruthy();
    expect(screen.getByRole('tab', { name: 'Genel Bakış' })).toBeTruthy();
  });

  it.each([
    [
      'the status says not linked',
      { status: 200, data: { linked: false, username: null } },
      { status: 200, data: [] },
    ],
    [
      'the connection is not verified',
      { status: 500 },
      { status: 200, data: [{ ...RIOT, verified: false }] },
    ],
    ['both reads fail', { status: 500 }, 'network' as const],
  ])('asks for a link when %s', async (_, status, connections) => {
    open(status, connections);
    expect(await screen.findByText('League of Legends için Riot Hesabını Bağla')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Riot Hesabını Bağla' })).toBeTruthy();
  });
});
