import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderRoutes } from '../test/render';
import { OAuthCallbackPage } from './OAuthCallbackPage';
import { reloadAt } from './pageReload';
import { useAuthStore } from './useAuthStore';

vi.mock('./pageReload', () => ({ reloadAt: vi.fn(), replaceWith: vi.fn() }));

function openCallback(fragment: string, pending: boolean) {
  if (pending) {
    sessionStorage.setItem(
      'brivan_oauth_pending',
      JSON.stringify({ provider: 'google', expiresAt: Date.now() + 60_000 }),
    );
  }
  window.history.replaceState(null, '', `/auth/oauth-callback${fragment}`);
  return renderRoutes(
    [
      { path: '/auth/oauth-callback', element: <OAuthCallbackPage /> },
      { path: '/login', element: <p>login</p> },
      { path: '/register', element: <p>register</p> },
    ],
    ['/auth/oauth-callback'],
  );
}

afterEach(() => {
  vi.mocked(reloadAt).mockClear();
  useAuthStore.setState({ token: null, refreshToken: null, isAuthenticated: false });
});

describe('the browser sign-in callback page', () => {
  it.each([
    ['an empty fragment', '', true],
    ['tokens without a pending sign-in', '#access_token=a&refresh_token=r', false],
    ['one token only', '#access_token=a', true],
  ])('goes to /login for %s and signs nobody in', async (_, fragment, pending) => {
    const { router } = openCallback(fragment, pending);
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(localStorage.getItem('brivan_token')).toBeNull();
    expect(reloadAt).not.toHaveBeenCalled();
    expect(window.location.hash).toBe('');
  });

  it('signs in with the tokens of a pending sign-in and starts afresh at /', async () => {
    openCallback('#access_token=a&refresh_token=r', true);
    await vi.waitFor(() => expect(reloadAt).toHaveBeenCalledWith('/'));
    expect(localStorage.getItem('brivan_token')).toBe('a');
    expect(window.location.hash).toBe('');
    expect(sessionStorage.getItem('brivan_oauth_pending')).toBeNull();
  });

  it('hands a new account over to /register', async () => {
    const { router } = openCallback(
      '#type=profile&oauth_profile_token=pt&email=e%40x.io&provider=google',
      true,
    );
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/register'));
    expect(sessionStorage.getItem('brivan_oauth_email')).toBe('e@x.io');
  });

  it('leaves a signed-in session alone', async () => {
    useAuthStore.setState({ token: 'mine', isAuthenticated: true });
    localStorage.setItem('brivan_token', 'mine');
    const { router } = openCallback('#access_token=a&refresh_token=r', true);
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(localStorage.getItem('brivan_token')).toBe('mine');
  });
});
