import { act, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderRoutes } from '../test/render';
import { SIGN_IN_ORIGIN } from './browserSignIn';
import { LoginPage } from './LoginPage';
import { reloadAt } from './pageReload';
import { PENDING_SIGN_IN_TTL_MS, hasPendingSignIn } from './pendingSignIn';
import { handleDeepLink } from './useDeepLinks';
import { deferred as gate, fakeApi } from './testAdapter';
import { useAuthStore } from './useAuthStore';

vi.mock('./pageReload', () => ({ reloadAt: vi.fn(), replaceWith: vi.fn() }));

const user = {
  id: 'u1',
  email: 'demo@brivan.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
};

function renderLogin() {
  return renderRoutes(
    [
      { path: '/login', element: <LoginPage /> },
      { path: '/', element: <p>home</p> },
    ],
    ['/login'],
  );
}

let server: ReturnType<typeof fakeApi> | undefined;
beforeEach(() => {
  vi.mocked(reloadAt).mockClear();
  useAuthStore.setState({ token: null, refreshToken: null, user: null, isAuthenticated: false });
});
afterEach(() => server?.restore());

describe('sign-in form', () => {
  it('shows both rule errors at once and sends nothing', async () => {
    server = fakeApi(() => ({ status: 500 }));
    renderLogin();
    await userEvent.type(screen.getByLabelText('Email'), 'not-an-address');
    await userEvent.click(screen.getByRole('button', { name: 'Log In' }));
    expect(screen.getByText('Invalid email address')).toBeTruthy();
    expect(screen.getByText('Password is required')).toBeTruthy();
    expect(server.seen).toHaveLength(0);
  });

  it('signs in with the five fields of the answer, goes home and loads the full record', async () => {
    const me = gate<{ status: number; data: unknown }>();
    server = fakeApi((request) =>
      request.path === '/auth/me'
        ? me.promise
        : {
            status: 200,
            data: {
              tokens: { accessToken: 'a', refreshToken: 'r' },
              user: { ...user, bio: 'extra' },
            },
          },
    );
    const { router } = renderLogin();
    await userEvent.type(screen.getByLabelText('Email'), 'demo@brivan.test');
    await userEvent.type(screen.getByLabelText('Password'), 'Demo1234!');
    await userEvent.click(screen.getByRole('button', { name: 'Log In' }));

    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/'));
    expect(server.seen[0]?.body).toEqual({ email: 'demo@brivan.test', password: 'Demo1234!' });
    expect(useAuthStore.getState()).toMatchObject({ token: 'a', isAuthenticated: true, user });
    expect(useAuthStore.getState().user).not.toHaveProperty('status');

    expect(server.paths()).toEqual(['POST /auth/login', 'GET /auth/me']);
    me.resolve({ status: 200, data: { ...user, status: 'DO_NOT_DISTURB', bio: 'hi' } });
    await vi.waitFor(() =>
      expect(useAuthStore.getState().user).toMatchObject({ status: 'DO_NOT_DISTURB', bio: 'hi' }),
    );
  });

  it('shows the server reason for a wrong password and stays signed out', async () => {
    server = fakeApi(() => ({ status: 401, data: { message: 'Invalid email or password' } }));
    renderLogin();
    await userEvent.type(screen.getByLabelText('Email'), 'demo@brivan.test');
    await userEvent.type(screen.getByLabelText('Password'), 'nope');
    await userEvent.click(screen.getByRole('button', { name: 'Log In' }));
    expect(await screen.findByText('Invalid email or password')).toBeTruthy();
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
  });
});

describe('Google and Steam in a popup', () => {
  let popup: Window;
  let open: ReturnType<typeof vi.fn>;
  beforeEach(() => {
    const frame = document.createElement('iframe');
    document.body.append(frame);
    popup = frame.contentWindow as Window;
    open = vi.fn(() => popup);
    vi.spyOn(window, 'open').mockImplementation(open);
  });

  const post = async (data: unknown, origin = SIGN_IN_ORIGIN, source: Window | null = popup) => {
    await Promise.resolve();
    act(() => {
      window.dispatchEvent(new MessageEvent('message', { data, origin, source }));
    });
  };

  it('opens the provider page in its named popup and shows it busy', async () => {
    renderLogin();
    await userEvent.click(screen.getByRole('button', { name: 'Steam' }));
    expect(open).toHaveBeenCalledWith(
      'http://127.0.0.1:8787/api/v1/auth/steam?source=desktop',
      'brivan-steam-oauth',
      'width=500,height=700',
    );
    expect(screen.getByRole('button', { name: 'Steam' }).hasAttribute('disabled')).toBe(true);
    expect(screen.getByRole('button', { name: 'Google' }).hasAttribute('disabled')).toBe(false);
  });

  const tokens = { type: 'brivan-oauth', accessToken: 'pa', refreshToken: 'pr' };
  it.each([
    ['another origin', tokens, 'https://evil.example', 'popup'],
    ['another window of the sign-in origin', tokens, SIGN_IN_ORIGIN, 'self'],
    ['an unknown type', { ...tokens, type: 'other' }, SIGN_IN_ORIGIN, 'popup'],
    [
      'a token answer without its refresh token',
      { type: 'brivan-oauth', accessToken: 'x' },
      SIGN_IN_ORIGIN,
      'popup',
    ],
  ])('ignores a message from %s', async (_, data, origin, from) => {
    renderLogin();
    await userEvent.click(screen.getByRole('button', { name: 'Google' }));
    await post(data, origin, from === 'popup' ? popup : window);
    expect(reloadAt).not.toHaveBeenCalled();
    expect(localStorage.getItem('brivan_token')).toBeNull();
  });

  it('takes the tokens of its own popup and starts afresh at /', async () => {
    renderLogin();
    await userEvent.click(screen.getByRole('button', { name: 'Google' }));
    await post(tokens);
    expect(localStorage.getItem('brivan_token')).toBe('pa');
    expect(localStorage.getItem('brivan_refresh_token')).toBe('pr');
    expect(reloadAt).toHaveBeenCalledWith('/');
  });

  it('hands a new account over to the registration screen', async () => {
    renderLogin();
    await userEvent.click(screen.getByRole('button', { name: 'Google' }));
    await post({
      type: 'brivan-oauth-profile',
      oauthProfileToken: 'pt',
      email: 'n@b.co',
      provider: 'google',
    });
    expect(sessionStorage.getItem('brivan_oauth_profile_token')).toBe('pt');
    expect(sessionStorage.getItem('brivan_oauth_email')).toBe('n@b.co');
    expect(sessionStorage.getItem('brivan_oauth_provider')).toBe('google');
    expect(reloadAt).toHaveBeenCalledWith('/register');
  });

  it.each([
    ['its popup is closed', 'close'],
    ['the screen is left', 'leave'],
  ])(
    'ends the sign-in at once when %s: a later sign-in link counts for nothing',
    async (_, how) => {
      vi.useFakeTimers({ shouldAdvanceTime: true });
      try {
        const { router } = renderLogin();
        await userEvent.click(screen.getByRole('button', { name: 'Google' }));
        expect(hasPendingSignIn()).toBe(true);
        if (how === 'close') {
          Object.defineProperty(popup, 'closed', { value: true, configurable: true });
          await act(() => vi.advanceTimersByTimeAsync(500));
          expect(screen.getByRole('button', { name: 'Google' }).hasAttribute('disabled')).toBe(
            false,
          );
        } else {
          await act(() => router.navigate('/'));
        }
        expect(hasPendingSignIn()).toBe(false);
        handleDeepLink('brivan://auth/callback?token=crafted&refresh=crafted');
        expect(localStorage.getItem('brivan_token')).toBeNull();
        expect(reloadAt).not.toHaveBeenCalled();
      } finally {
        vi.useRealTimers();
      }
    },
  );

  it.each([
    ['its answer comes after ten minutes', 'late link'],
    ['no answer comes within ten minutes', 'no answer'],
  ])('says a sign-in expired when %s, and offers to start again', async (_, how) => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      renderLogin();
      await userEvent.click(screen.getByRole('button', { name: 'Google' }));
      if (how === 'late link') {
        vi.setSystemTime(Date.now() + PENDING_SIGN_IN_TTL_MS + 1);
        act(() => handleDeepLink('brivan://auth/callback?token=late&refresh=late'));
      } else {
        await act(() => vi.advanceTimersByTimeAsync(PENDING_SIGN_IN_TTL_MS + 1000));
      }
      expect((await screen.findByRole('alert')).textContent).toMatch(/expired.*start again/);
      expect(localStorage.getItem('brivan_token')).toBeNull();
      const google = screen.getByRole('button', { name: 'Google' });
      expect(google.hasAttribute('disabled')).toBe(false);

      await userEvent.click(google);
      expect(screen.queryByRole('alert')).toBeNull();
      expect(hasPendingSignIn()).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });

  it('reads an answer from the popup title', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      renderLogin();
      await userEvent.click(screen.getByRole('button', { name: 'Google' }));
      popup.document.title = 'brivan-oauth:' + btoa(JSON.stringify(tokens));
      await act(() => vi.advanceTimersByTimeAsync(500));
      expect(reloadAt).toHaveBeenCalledWith('/');
      expect(localStorage.getItem('brivan_token')).toBe('pa');
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('Google and Steam in the host', () => {
  afterEach(() => {
    delete window.__BRIVAN_IPC__;
  });

  it('a browser that cannot be opened is told, and the buttons are free again', async () => {
    const { installFakeHost } = await import('../test/fakeHost');
    installFakeHost({
      'plugin:opener|open_url': () => {
        throw new Error('failed to open the page');
      },
    });
    vi.resetModules();
    const [{ renderRoutes: render }, { LoginPage: Page }, { hasPendingSignIn: pending }] =
      await Promise.all([
        import('../test/render'),
        import('./LoginPage'),
        import('./pendingSignIn'),
      ]);
    render([{ path: '/login', element: <Page /> }], ['/login']);
    await userEvent.click(screen.getByRole('button', { name: 'Google' }));
    expect((await screen.findByRole('alert')).textContent).toMatch(/browser could not be opened/);
    for (const name of ['Google', 'Steam'])
      expect(screen.getByRole('button', { name }).hasAttribute('disabled')).toBe(false);
    expect(pending()).toBe(false);
  });
});
