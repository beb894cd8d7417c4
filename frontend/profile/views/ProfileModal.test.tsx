import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useAuthStore } from '../../session/useAuthStore';
import { fakeApi } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { signInAsMe } from '../profileFixtures';
import { kdaRatio } from './kda';
import { ProfileModal } from './ProfileModal';

const MATCH = {
  id: 'fm-1',
  matchId: 'EUW_1',
  champion: 'Lulu',
  championIcon: '/storage/uploads/lulu.png',
  kills: 7,
  deaths: 2,
  assists: 5,
  cs: 41,
  duration: 1834,
  win: true,
  gameMode: 'Ranked',
  timestamp: 1,
};
const profile = (id: string) => ({
  id,
  username: id === 'u-me' ? 'me' : 'bora',
  displayName: null,
  status: 'ONLINE',
  createdAt: '2024-03-15T12:00:00.000Z',
  featuredMatches: [MATCH],
  connections: [
    {
      id: 'c1',
      platform: 'STEAM',
      username: 'bora_s',
      verified: true,
      visible: true,
      profileUrl: 'file:///etc/passwd',
    },
  ],
});

let server: ReturnType<typeof fakeApi> | undefined;
beforeEach(() => {
  signInAsMe();
  useToastStore.setState({ toasts: [] });
});
afterEach(() => {
  server?.restore();
  useAuthStore.setState({ user: null });
});

function openModal(userId: string, mutual: 'ok' | 'fail' = 'ok') {
  server = fakeApi((r) => {
    if (r.method === 'DELETE' && r.path === '/users/me/featured-matches/EUW_1')
      return { status: 200, data: {} };
    if (r.path === `/users/${userId}`) return { status: 200, data: profile(userId) };
    if (r.path.endsWith('/mutual-friends') || r.path.endsWith('/mutual-servers')) {
      return mutual === 'ok' ? { status: 200, data: [] } : { status: 500 };
    }
    return { status: 200, data: { activity: null } };
  });
  render(
    <MemoryRouter>
      <ProfileModal userId={userId} onClose={() => {}} />
    </MemoryRouter>,
  );
}
const tabNames = () => screen.getAllByRole('tab').map((t) => t.textContent);

describe('the profile modal', () => {
  it('on oneself shows only the board and activity, no actions, and removable matches', async () => {
    openModal('u-me');
    expect(await screen.findByText('Lulu')).toBeTruthy();
    expect(tabNames()).toEqual(['Board', 'Activity']);
    expect(screen.queryByRole('button', { name: 'Send Message' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Add Friend' })).toBeNull();
    expect(screen.getByText('7/2/5 — KDA 6.0 · 41 CS · 30dk')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Vitrinden kaldır' }));
    expect(await screen.findByText('📋')).toBeTruthy();
    expect(useToastStore.getState().toasts.map((t) => t.message)).toContain(
      'Maç vitrinden kaldırıldı',
    );
  });

  it('on another user adds the mutual tabs, and a failed list says so instead of spinning', async () => {
    openModal('u-b', 'fail');
    await screen.findByText('Lulu');
    expect(tabNames()).toEqual(['Board', 'Activity', 'Mutual Friends', 'Mutual Servers']);
    expect(screen.queryByRole('button', { name: 'Vitrinden kaldır' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Send Message' })).toBeTruthy();
    await userEvent.click(screen.getByRole('tab', { name: 'Mutual Friends' }));
    expect(within(screen.getByRole('tabpanel')).getByText('Something went wrong')).toBeTruthy();
  });

  it('draws a capitalised platform with its icon and shows a non-web page address as no link', async () => {
    openModal('u-b');
    const row = (await screen.findByText('bora_s')).closest('li')!;
    expect(row.querySelector('[data-platform="steam"] svg')).toBeTruthy();
    expect(within(row).getByText('Steam')).toBeTruthy();
    expect(within(row).queryByRole('link')).toBeNull();
  });
});

describe('the KDA of a match', () => {
  it.each([
    [7, 2, 5, '6.0'],
    [3, 0, 4, 'Perfect'],
    [1, 3, 0, '0.3'],
  ])('%i/%i/%i reads %s', (kills, deaths, assists, expected) => {
    expect(kdaRatio({ kills, deaths, assists })).toBe(expected);
  });
});
