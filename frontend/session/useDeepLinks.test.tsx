import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../test/fakeHost';
import type { FakeAnswer, FakeOutcome, SeenRequest } from './testAdapter';

// One spy for every fresh copy of the modules.
const reloadAt = vi.hoisted(() => vi.fn());
vi.mock('./pageReload', () => ({ reloadAt, replaceWith: vi.fn() }));

const server = {
  id: 's-lounge',
  name: 'Brivan Lounge',
  ownerId: 'u-mira',
  memberCount: 2,
  createdAt: '',
};

function inviteAnswers(join: FakeAnswer = { status: 200, data: server }) {
  return (request: SeenRequest): FakeAnswer => {
    if (request.method === 'GET') {
      return {
        status: 200,
        data: { valid: true, code: 'x', server: { ...server, description: '' } },
      };
    }
    return join;
  };
}

// Loads the hook and the stores fresh inside a fake host, the way the page loads them there.
async function inHost(answers = inviteAnswers(), current: string[] | null = null) {
  const host = installFakeHost({ 'plugin:deep-link|get_current': () => current });
  vi.resetModules();
  const [
    { useDeepLinks },
    { useAuthStore },
    { useServerStore },
    { useToastStore },
    { fakeApi },
    { useSignInNotice },
  ] = await Promise.all([
    import('./useDeepLinks'),
    import('./useAuthStore'),
    import('../servers/useServerStore'),
    import('../shell/feedback/useToastStore'),
    import('./testAdapter'),
    import('./pendingSignIn'),
  ]);
  const api = fakeApi(answers);
  const view = renderHook(() => useDeepLinks());
  const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);
  const link = async (url: string) => {
    await Promise.resolve();
    act(() => host.emit('deep-link-received', url));
  };
  const signIn = async () => {
    await Promise.resolve();
    act(() =>
      useAuthStore.getState().login('t', 'r', {
        id: 'u1',
        email: '',
        username: 'u',
        displayName: null,
        avatarUrl: null,
      }),
    );
  };
  const user = { id: 'u1', email: '', username: 'u', displayName: null, avatarUrl: null };
  // The bootstrap's two ends for a stored session: refused (signed out, then a new sign-in) or
  // answered (the record loaded).
  const signOutThenIn = async () => {
    act(() => useAuthStore.getState().logout());
    await signIn();
  };
  const confirmStored = async () => {
    await Promise.resolve();
    act(() => useAuthStore.getState().setUser(user));
  };
  return {
    signOutThenIn,
    confirmStored,
    host,
    api,
    view,
    useAuthStore,
    useServerStore,
    useSignInNotice,
    toasts,
    link,
    signIn,
    reloadAt,
  };
}

type App = Awaited<ReturnType<typeof inHost>>;

beforeEach(() => {
  reloadAt.mockClear();
  vi.useFakeTimers();
});
afterEach(() => vi.useRealTimers());

describe('sign-in links', () => {
  const tokensLink = 'brivan://auth/callback?token=lt&refresh=lr';

  it('sign no one in while no browser sign-in is pending, and say it has to be started again', async () => {
    // The app was quit during the browser sign-in: this page never started it.
    const app = await inHost();
    await app.link(tokensLink);
    expect(app.reloadAt).not.toHaveBeenCalled();
    expect(localStorage.getItem('brivan_token')).toBeNull();
    expect(app.useSignInNotice.getState().notice).toBe('startAgain');
  });

  it('are ignored when the pending sign-in has expired', async () => {
    const app = await inHost();
    sessionStorage.setItem(
      'brivan_oauth_pending',
      JSON.stringify({ provider: 'google', expiresAt: Date.now() - 1 }),
    );
    await app.link(tokensLink);
    expect(app.reloadAt).not.toHaveBeenCalled();
    expect(app.useSignInNotice.getState().notice).toBe('expired');
  });

  it('never replace a signed-in session', async () => {
    const app = await inHost();
    await app.signIn();
    sessionStorage.setItem(
      'brivan_oauth_pending',
      JSON.stringify({ provider: 'google', expiresAt: Date.now() + 60_000 }),
    );
    await app.link(tokensLink);
    expect(localStorage.getItem('brivan_token')).toBe('t');
    expect(app.reloadAt).not.toHaveBeenCalled();
  });

  it('sign in once during a pending browser sign-in, from either event', async () => {
    const app = await inHost();
    sessionStorage.setItem(
      'brivan_oauth_pending',
      JSON.stringify({ provider: 'google', expiresAt: Date.now() + 60_000 }),
    );
    act(() => app.host.emit('deep-link://new-url', [tokensLink, 'brivan://ignored']));
    expect(localStorage.getItem('brivan_token')).toBe('lt');
    expect(app.toasts()).toEqual([['success', 'Welcome back!']]);
    expect(app.reloadAt).toHaveBeenCalledWith('/');
    localStorage.clear();
    await app.link(tokensLink);
    expect(app.reloadAt).toHaveBeenCalledTimes(1);
  });

  it('hand a new account over to registration', async () => {
    const app = await inHost();
    sessionStorage.setItem(
      'brivan_oauth_pending',
      JSON.stringify({ provider: 'steam', expiresAt: Date.now() + 60_000 }),
    );
    await app.link('brivan://auth/callback?type=profile&oauth_profile_token=pt&provider=steam');
    expect(sessionStorage.getItem('brivan_oauth_profile_token')).toBe('pt');
    expect(app.reloadAt).toHaveBeenCalledWith('/register');
  });

  it('a link the process started with is handled once', async () => {
    sessionStorage.setItem(
      'brivan_oauth_pending',
      JSON.stringify({ provider: 'google', expiresAt: Date.now() + 60_000 }),
    );
    const app = await inHost(inviteAnswers(), [tokensLink]);
    await vi.waitFor(() => expect(app.reloadAt).toHaveBeenCalledWith('/'));
  });
});

describe('invite links', () => {
  it('join at once when signed in and make the server active', async () => {
    const app = await inHost();
    await app.signIn();
    await app.link('brivan://invite/JOINME123');
    await vi.waitFor(() => expect(app.toasts()).toEqual([['success', 'Joined Brivan Lounge!']]));
    expect(app.api.paths()).toEqual(['GET /invites/JOINME123', 'POST /invites/JOINME123/join']);
    expect(app.useServerStore.getState()).toMatchObject({
      activeServerId: 's-lounge',
      servers: [server],
    });
  });

  it('wait while signed out and join 1.5 s after the sign-in', async () => {
    const app = await inHost();
    await app.link('brivan://invite/JOINME123');
    expect(sessionStorage.getItem('brivan_pending_invite')).toBe('JOINME123');
    expect(app.api.seen).toHaveLength(0);
    await app.signIn();
    await act(() => vi.advanceTimersByTimeAsync(1_499));
    expect(app.api.seen).toHaveLength(0);
    await act(() => vi.advanceTimersByTimeAsync(1));
    await vi.waitFor(() => expect(app.useServerStore.getState().activeServerId).toBe('s-lounge'));
    expect(sessionStorage.getItem('brivan_pending_invite')).toBeNull();
  });

  it('a sign-out before the pending join fires cancels it', async () => {
    const app = await inHost();
    await app.link('brivan://invite/JOINME123');
    await app.signIn();
    act(() => app.useAuthStore.getState().logout());
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    expect(app.api.seen).toHaveLength(0);
  });

  it('of two in quick succession, only the first joins', async () => {
    let release: (answer: FakeOutcome) => void = () => {};
    const app = await inHost(inviteAnswers(new Promise<FakeOutcome>((r) => (release = r))));
    await app.signIn();
    await app.link('brivan://invite/FIRST123');
    await app.link('brivan://invite/SECOND12');
    release({ status: 200, data: server });
    await vi.waitFor(() => expect(app.toasts()).toHaveLength(1));
    expect(app.api.paths().filter((p) => p.includes('SECOND12'))).toEqual([]);
  });

  it.each([
    ['has expired', 'signed in again', (app: App) => app.signOutThenIn()],
    ['finds no service', 'answered by the service', (app: App) => app.confirmStored()],
  ])('opened while the stored session %s, wait and join once it is %s', async (_, __, ready) => {
    const app = await inHost();
    // A start with a stored session: signed in, the record not yet loaded.
    app.useAuthStore.setState({ token: 'old', isAuthenticated: true, user: null });
    await app.link('brivan://invite/JOINME123');
    expect(sessionStorage.getItem('brivan_pending_invite')).toBe('JOINME123');
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(app.api.seen).toHaveLength(0);
    await ready(app);
    await act(() => vi.advanceTimersByTimeAsync(1_500));
    await vi.waitFor(() => expect(app.toasts()).toEqual([['success', 'Joined Brivan Lounge!']]));
    expect(app.useServerStore.getState().activeServerId).toBe('s-lounge');
  });

  it.each([
    ['joined', { status: 200, data: server }],
    ['refused', { status: 409, data: { message: 'Invite has expired' } }],
  ] as const)('a join %s after a sign-out adds nothing to the next account', async (_, answer) => {
    let release: (answer: FakeOutcome) => void = () => {};
    const app = await inHost(inviteAnswers(new Promise<FakeOutcome>((r) => (release = r))));
    await app.signIn();
    await app.link('brivan://invite/JOINME123');
    await vi.waitFor(() => expect(app.api.paths()).toContain('POST /invites/JOINME123/join'));
    act(() => app.useAuthStore.getState().logout());
    await app.signIn();
    release(answer);
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(app.useServerStore.getState().servers).toEqual([]);
    expect(app.useServerStore.getState().activeServerId).toBeNull();
    expect(app.toasts()).toEqual([]);
  });

  it('with a three-character code is ignored', async () => {
    const app = await inHost();
    await app.link('brivan://invite/ABC');
    expect(sessionStorage.getItem('brivan_pending_invite')).toBeNull();
  });

  it.each([
    ['Already a member', 'info', 'Already a member'],
    ['Invite has expired', 'error', 'This invite has expired'],
    ['Invite has reached maximum uses', 'error', 'This invite has reached its maximum uses'],
    ['You are banned from this server', 'error', 'You are banned from this server'],
    ['Invite not found', 'error', 'Failed to join server'],
  ])('a refusal "%s" is told as %s', async (reason, type, text) => {
    const app = await inHost(inviteAnswers({ status: 409, data: { message: reason } }));
    await app.signIn();
    await app.link('brivan://invite/JOINME123');
    await vi.waitFor(() => expect(app.toasts()).toEqual([[type, text]]));
    expect(app.useServerStore.getState().activeServerId).toBeNull();
  });
});
