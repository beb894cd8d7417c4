// Thin and malformed answers of the profile endpoints: the profile modal shows what passes, its
// empty board, or "User not found", never an error.
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { useAuthStore } from '../../session/useAuthStore';
import { signInAsMe } from '../profileFixtures';
import { ProfileModal } from './ProfileModal';

const ok = (data: unknown): FakeOutcome => ({ status: 200, data });
const nested = (depth: number): unknown => (depth === 0 ? {} : { a: nested(depth - 1) });

let routes: Record<string, FakeOutcome>;
let server: ReturnType<typeof fakeApi>;
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  signInAsMe();
  routes = {
    '/users/u-b': ok({ id: 'u-b', username: 'bora' }),
    '/users/u-b/mutual-friends': ok([]),
    '/users/u-b/mutual-servers': ok([]),
  };
  server = fakeApi((r) => routes[r.path] ?? ok({ activity: null }));
});
afterEach(() => {
  server.restore();
  useAuthStore.setState({ user: null });
  vi.restoreAllMocks();
});

function openModal() {
  render(
    <MemoryRouter>
      <ProfileModal userId="u-b" onClose={() => {}} />
    </MemoryRouter>,
  );
}

describe('the profile answer', () => {
  it.each<[string, unknown]>([
    ['an empty body', ''],
    ['null', null],
    ['a list', [{ id: 'u-b', username: 'bora' }]],
    ['a record without a user name', { id: 'u-b' }],
    ['a user name that is an object', { id: 'u-b', username: { a: 1 } }],
    ['a 1 MB user name', { id: 'u-b', username: 'x'.repeat(1_000_000) }],
    ['deep nesting', nested(300)],
  ])('of %s shows "User not found"', async (_, data) => {
    routes['/users/u-b'] = ok(data);
    openModal();
    expect(await screen.findByText('User not found')).toBeTruthy();
  });

  it.each<[string, Record<string, unknown>]>([
    ['no lists', {}],
    ['null lists', { featuredMatches: null, favoriteGames: null, connections: null }],
    ['lists of the wrong type', { featuredMatches: 'EUW_1', favoriteGames: {}, connections: 3 }],
    ['lists of nulls', { featuredMatches: [null], favoriteGames: [null], connections: [null] }],
    [
      'a 20,000-item list',
      { featuredMatches: Array.from({ length: 20_000 }, (_, n) => ({ matchId: `m${n}` })) },
    ],
    [
      'wrong fields beside the name',
      { status: {}, createdAt: 'long ago', bio: [], activeNamePlate: 'gold', bannerColor: 5 },
    ],
  ])('with %s shows the empty board', async (_, extra) => {
    routes['/users/u-b'] = ok({ id: 'u-b', username: 'bora', ...extra });
    openModal();
    expect(await screen.findByText('📋')).toBeTruthy();
    expect(screen.getByRole('dialog', { name: 'bora' })).toBeTruthy();
  });

  it('keeps the matches and connections that pass, with their defaults', async () => {
    routes['/users/u-b'] = ok({
      id: 'u-b',
      username: 'bora',
      featuredMatches: [
        { matchId: 'EUW_1', champion: 'Lulu', kills: 'seven', deaths: 1e308 },
        { champion: 'No id' },
      ],
      connections: [
        { id: 'c1', platform: 'steam', username: 'bora_s', visible: true },
        { id: 'c2', platform: {}, username: 'odd' },
        { platform: 'riot', username: 'no id' },
      ],
    });
    openModal();
    expect(await screen.findByText('Lulu')).toBeTruthy();
    expect(screen.queryByText('No id')).toBeNull();
    expect(screen.getByText('bora_s')).toBeTruthy();
    expect(screen.queryByText('odd')).toBeNull();
    expect(screen.queryByText('no id')).toBeNull();
  });
});

describe('the mutual lists', () => {
  it.each<[string, unknown]>([
    ['an object', { friends: [] }],
    ['a text', 'none'],
  ])('answered with %s say so instead of spinning', async (_, data) => {
    routes['/users/u-b/mutual-friends'] = ok(data);
    openModal();
    await screen.findByText('📋');
    await userEvent.click(screen.getByRole('tab', { name: /Mutual Friends/ }));
    expect(within(screen.getByRole('tabpanel')).getByText('Something went wrong')).toBeTruthy();
  });

  it('keep the friends that pass', async () => {
    routes['/users/u-b/mutual-friends'] = ok([
      { id: 'f1', username: 'ada' },
      { id: 'f2' },
      null,
      { id: 'f3', username: 'lin', status: {}, displayName: 4 },
    ]);
    openModal();
    await screen.findByText('📋');
    await userEvent.click(screen.getByRole('tab', { name: /Mutual Friends/ }));
    const panel = screen.getByRole('tabpanel');
    expect(within(panel).getByText('ada')).toBeTruthy();
    expect(within(panel).getByText('lin')).toBeTruthy();
  });
});
