import { act, screen } from '@testing-library/react';
import { beforeEach, describe, expect, test } from 'vitest';
import { renderRoutes } from '../../test/render';
import { useAuthStore, type User } from '../../session/useAuthStore';
import { LoginPage } from '../../session/LoginPage';
import { useMessageStore } from '../../chat/useMessageStore';
import { useServerStore, type Channel } from '../../servers/useServerStore';
import { InnerRoutes } from './InnerRoutes';
import { ProtectedRoute, PublicOnlyRoute } from './guards';

const routes = [
  { path: '/start', element: <p>start</p> },
  {
    path: '/login',
    element: (
      <PublicOnlyRoute>
        <LoginPage />
      </PublicOnlyRoute>
    ),
  },
  {
    path: '/*',
    element: (
      <ProtectedRoute>
        <InnerRoutes />
      </ProtectedRoute>
    ),
  },
];

function signedIn(user: Partial<User> | null) {
  useAuthStore.setState({ isAuthenticated: true, isLoading: false, user: user as User | null });
}

beforeEach(() => {
  useAuthStore.setState({ isAuthenticated: false, isLoading: false, user: null });
  useServerStore.setState({
    activeServerId: null,
    activeChannelId: null,
    channels: [],
    expandedChatMode: false,
  });
  useMessageStore.setState({ activeDmChannelId: null });
});

describe('signed out', () => {
  test.each(['/', '/profile'])(
    '%s lands on /login, replacing the protected entry',
    async (path) => {
      const { router } = renderRoutes(routes, ['/start', path]);
      expect(router.state.location.pathname).toBe('/login');
      await act(() => router.navigate(-1));
      expect(router.state.location.pathname).toBe('/start');
    },
  );

  test('while the session loads the protected area stays empty', () => {
    useAuthStore.setState({ isAuthenticated: true, isLoading: true });
    const { router } = renderRoutes(routes, ['/']);
    expect(router.state.location.pathname).toBe('/');
    expect(document.querySelector('[data-placeholder]')).toBeNull();
  });
});

describe('public-only screens', () => {
  test.each([
    ['needsSetup true', { needsSetup: true }, '/login'],
    ['needsSetup false', { needsSetup: false }, '/'],
    ['needsSetup absent', {}, '/'],
  ])('a signed-in user with %s ends on %s', (_name, user, expected) => {
    signedIn(user);
    const { router } = renderRoutes(routes, ['/login']);
    expect(router.state.location.pathname).toBe(expected);
  });

  test('before the user record arrives the screen stays empty', () => {
    signedIn(null);
    const { router } = renderRoutes(routes, ['/login']);
    expect(router.state.location.pathname).toBe('/login');
    expect(screen.queryByRole('heading', { name: 'BRIVAN' })).toBeNull();
  });
});

describe('the content switch', () => {
  const dmList = () => screen.queryByRole('navigation', { name: 'Direct Messages' });

  test.each(['/', '/channels', '/no/such/page'])(
    '%s shows the DM list beside home',
    async (path) => {
      signedIn({});
      renderRoutes(routes, [path]);
      expect(dmList()).toBeTruthy();
      expect(
        await screen.findByRole('heading', { name: /^Hoş geldin, / }, { timeout: 15_000 }),
      ).toBeTruthy();
    },
  );

  test('/dm shows the conversation without the DM list', async () => {
    signedIn({});
    renderRoutes(routes, ['/dm']);
    expect(
      await screen.findByText('Select a conversation', undefined, { timeout: 15_000 }),
    ).toBeTruthy();
    expect(dmList()).toBeNull();
  });

  const channels: Channel[] = [
    { id: 'text', serverId: 's1', name: 'general', type: 'TEXT', position: 0 },
    { id: 'voice', serverId: 's1', name: 'Lobby', type: 'VOICE', position: 0 },
    { id: 'video', serverId: 's1', name: 'Stage', type: 'VIDEO', position: 0 },
  ];
  test.each([
    ['no channel', null],
    ['a text channel', 'text'],
  ])('a server with %s shows its dashboard', (_name, activeChannelId) => {
    signedIn({});
    useServerStore.setState({ activeServerId: 's1', activeChannelId, channels });
    renderRoutes(routes, ['/channels']);
    expect(screen.getByRole('heading', { name: 'ServerDashboard' })).toBeTruthy();
  });

  // The channel view loads the first time it shows.
  test.each([['a text channel, expanded', 'text', true, '# general']])(
    'a server with %s shows the channel view',
    async (_name, id, expandedChatMode, heading) => {
      signedIn({});
      useServerStore.setState({
        activeServerId: 's1',
        activeChannelId: id,
        channels,
        expandedChatMode,
      });
      renderRoutes(routes, ['/channels']);
      expect(
        await screen.findByRole('heading', { name: heading }, { timeout: 15_000 }),
      ).toBeTruthy();
      expect(screen.queryByRole('heading', { name: 'ServerDashboard' })).toBeNull();
    },
  );

  test.each([
    ['a voice channel', 'voice', 'Lobby'],
    ['a video channel', 'video', 'Stage'],
  ])('a server with %s shows its channel view with the join button', async (_name, id, name) => {
    signedIn({});
    useServerStore.setState({ activeServerId: 's1', activeChannelId: id, channels });
    renderRoutes(routes, ['/channels']);
    expect(
      await screen.findByRole('heading', { name, level: 2 }, { timeout: 15_000 }),
    ).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Join Voice' })).toBeTruthy();
  });

  test('a DM channel replaces home beside the list', async () => {
    signedIn({});
    useMessageStore.setState({
      activeDmChannelId: 'dm1',
      dmChannels: [{ id: 'dm1', members: [{ userId: 'u-ayla', username: 'ayla' }] }],
    });
    renderRoutes(routes, ['/']);
    expect(dmList()).toBeTruthy();
    expect(
      await screen.findByRole('heading', { name: 'ayla', level: 2 }, { timeout: 15_000 }),
    ).toBeTruthy();
    expect(screen.queryByRole('heading', { name: /^Hoş geldin, / })).toBeNull();
  });

  test('a lazily loaded page appears on its route', async () => {
    signedIn({});
    renderRoutes(routes, ['/legal/kvkk']);
    expect(
      await screen.findByRole(
        'heading',
        { name: 'Personal Data Protection Disclosure (KVKK)' },
        { timeout: 15_000 },
      ),
    ).toBeTruthy();
  });
});
