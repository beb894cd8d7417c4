import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api, bindApiSession, registerUpgradePrompt, type UpgradeContext } from './api';
import { getApiErrorMessage } from './apiErrors';
import {
  deferred,
  fakeApi,
  type FakeAnswer,
  type FakeOutcome,
  type SeenRequest,
} from './testAdapter';
import type { AuthTokens } from './types';

// A session like the store's: tokens that the client reads and replaces.
function fakeSession(tokens: Partial<AuthTokens> = { accessToken: 'old', refreshToken: 'r1' }) {
  const state = { ...tokens, signedOut: false, epoch: 1 };
  const setTokens = vi.fn((next: AuthTokens) => Object.assign(state, next));
  const signOut = vi.fn(() => {
    Object.assign(state, {
      accessToken: undefined,
      refreshToken: undefined,
      signedOut: true,
      epoch: state.epoch + 1,
    });
  });
  bindApiSession({
    accessToken: () => state.accessToken ?? null,
    refreshToken: () => state.refreshToken ?? null,
    setTokens,
    signOut,
    epoch: () => state.epoch,
  });
  return { state, setTokens, signOut };
}

// Every request with the old token answers 401; with the new one, 200.
const expiredUntilRefreshed =
  (refresh: (request: SeenRequest) => FakeAnswer) =>
  (request: SeenRequest): FakeAnswer => {
    if (request.path === '/auth/refresh') return refresh(request);
    return request.authorization === 'Bearer new'
      ? { status: 200, data: { path: request.path } }
      : { status: 401, data: { message: 'Unauthorized' } };
  };

const newTokens = { status: 200, data: { tokens: { accessToken: 'new', refreshToken: 'r2' } } };

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => {
  server?.restore();
  bindApiSession({
    accessToken: () => null,
    refreshToken: () => null,
    setTokens: () => {},
    signOut: () => {},
    epoch: () => 0,
  });
  vi.useRealTimers();
});

describe('the shared refresh', () => {
  it('renews once for twenty requests that expire together and sends each again', async () => {
    const session = fakeSession();
    const gate = deferred<FakeOutcome>();
    server = fakeApi(expiredUntilRefreshed(() => gate.promise));
    const paths = Array.from({ length: 20 }, (_, i) => `/items/${i}`);
    const calls = Promise.all(paths.map((p) => api.get<{ path: string }>(p)));
    await vi.waitFor(() => expect(server?.paths()).toContain('POST /auth/refresh'));
    gate.resolve(newTokens);

    const answers = await calls;
    expect(answers.map((a) => a.data.path)).toEqual(paths);
    expect(server.paths().filter((p) => p === 'POST /auth/refresh')).toHaveLength(1);
    expect(server.seen.filter((r) => r.authorization === 'Bearer new')).toHaveLength(20);
    expect(server.seen.find((r) => r.path === '/auth/refresh')?.body).toEqual({
      refreshToken: 'r1',
    });
    expect(session.setTokens).toHaveBeenCalledWith({ accessToken: 'new', refreshToken: 'r2' });
    expect(session.signOut).not.toHaveBeenCalled();
  });

  it('signs out when the refresh is refused, and each waiter fails with its own 401', async () => {
    const session = fakeSession();
    server = fakeApi(
      expiredUntilRefreshed(() => ({ status: 401, data: { message: 'Bad token' } })),
    );
    const results = await Promise.allSettled(['/a', '/b', '/c'].map((p) => api.get(p)));

    expect(server.paths().filter((p) => p === 'POST /auth/refresh')).toHaveLength(1);
    expect(session.signOut).toHaveBeenCalled();
    expect(session.setTokens).not.toHaveBeenCalled();
    for (const [i, result] of results.entries()) {
      expect(result.status).toBe('rejected');
      const error = (result as PromiseRejectedResult).reason as { config: { url: string } };
      expect(error.config.url).toBe(['/a', '/b', '/c'][i]);
      expect(getApiErrorMessage(error)).toBe('Unauthorized');
    }
  });

  it.each([
    ['no answer', 'network' as const],
    ['a time-out', 'timeout' as const],
    ['a server fault', { status: 503, data: { message: 'Down for maintenance' } }],
    ['too many requests', { status: 429, data: { message: 'Slow down' } }],
  ])('keeps the session when the refresh meets %s', async (_, failure) => {
    const session = fakeSession();
    server = fakeApi(expiredUntilRefreshed(() => failure));
    const result = await api.get('/me').catch((error: unknown) => error);

    expect(session.signOut).not.toHaveBeenCalled();
    expect(session.state).toMatchObject({ accessToken: 'old', refreshToken: 'r1' });
    expect(result).toBeInstanceOf(Error);
    expect((result as { response?: { status: number } }).response?.status).not.toBe(401);
  });

  it('signs out at once, without a request, when no refresh token is stored', async () => {
    const session = fakeSession({ accessToken: 'old' });
    server = fakeApi(expiredUntilRefreshed(() => newTokens));
    await expect(api.get('/me')).rejects.toMatchObject({ response: { status: 401 } });
    expect(session.signOut).toHaveBeenCalled();
    expect(server.paths()).toEqual(['GET /me']);
  });

  it('fails a request that answers 401 again after the refresh, without a second refresh', async () => {
    fakeSession();
    server = fakeApi((r) => (r.path === '/auth/refresh' ? newTokens : { status: 401 }));
    await expect(api.get('/me')).rejects.toMatchObject({ response: { status: 401 } });
    expect(server.paths()).toEqual(['GET /me', 'POST /auth/refresh', 'GET /me']);
  });

  it('sends again with a token renewed while the request was on its way, without refreshing', async () => {
    const session = fakeSession();
    const held = deferred<FakeOutcome>();
    server = fakeApi((r) =>
      r.authorization === 'Bearer old' ? held.promise : { status: 200, data: 'fine' },
    );
    const call = api.get<string>('/slow');
    await vi.waitFor(() => expect(server?.seen).toHaveLength(1));
    session.state.accessToken = 'newer';
    held.resolve({ status: 401 });

    expect((await call).data).toBe('fine');
    expect(server.seen.map((r) => r.authorization)).toEqual(['Bearer old', 'Bearer newer']);
  });

  it('starts a new refresh, with the token then stored, for a 401 after the last one settled', async () => {
    const session = fakeSession();
    let round = 0;
    server = fakeApi((r) => {
      if (r.path === '/auth/refresh') {
        round += 1;
        return {
          status: 200,
          data: { tokens: { accessToken: `a${round}`, refreshToken: `r${round + 1}` } },
        };
      }
      return r.authorization === `Bearer a${round}` && round > 0 && r.path !== '/again'
        ? { status: 200 }
        : { status: 401 };
    });
    await api.get('/first');
    await api.get('/again').catch(() => {});
    const refreshBodies = server.seen.filter((r) => r.path === '/auth/refresh').map((r) => r.body);
    expect(refreshBodies).toEqual([{ refreshToken: 'r1' }, { refreshToken: 'r2' }]);
    expect(session.signOut).not.toHaveBeenCalled();
  });
});

describe('a malformed refresh answer', () => {
  it.each([
    ['no body', ''],
    ['no tokens', {}],
    ['tokens of the wrong type', { tokens: { accessToken: 5, refreshToken: {} } }],
    ['an empty access token', { tokens: { accessToken: '', refreshToken: 'r2' } }],
  ])('with %s stores nothing, keeps the session and fails the waiting request', async (_, data) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const session = fakeSession();
    server = fakeApi(expiredUntilRefreshed(() => ({ status: 200, data })));
    await expect(api.get('/servers/my')).rejects.toThrow();
    expect(session.setTokens).not.toHaveBeenCalled();
    expect(session.signOut).not.toHaveBeenCalled();
    expect(session.state.accessToken).toBe('old');
  });
});

describe('a 401 without a token', () => {
  it.each([
    '/auth/login',
    '/auth/register',
    '/auth/otp/send',
    '/auth/otp/verify',
    '/auth/forgot-password',
    '/auth/reset-password',
    '/invites/ABCDEF',
  ])('from %s is the caller’s error: no refresh, no sign-out', async (path) => {
    const session = fakeSession({ refreshToken: 'r1' });
    server = fakeApi(() => ({ status: 401, data: { message: 'Invalid email or password' } }));
    const error = await api.post(path, { password: 'Hunter2Secret' }).catch((e: unknown) => e);

    expect(getApiErrorMessage(error)).toBe('Invalid email or password');
    expect(server.paths()).toEqual([`POST ${path}`]);
    expect(session.signOut).not.toHaveBeenCalled();
  });
});

describe('a 401 with an expired token', () => {
  it.each(['/auth/change-password', '/auth/otp/send', '/auth/sessions'])(
    'on %s is refreshed once and sent again',
    async (path) => {
      const session = fakeSession();
      server = fakeApi(expiredUntilRefreshed(() => newTokens));
      const answer = await api.post<{ path: string }>(path, { code: '123456' });

      expect(answer.data.path).toBe(path);
      expect(server.paths()).toEqual([`POST ${path}`, 'POST /auth/refresh', `POST ${path}`]);
      expect(session.signOut).not.toHaveBeenCalled();
    },
  );
});

describe('a sign-out while a refresh runs', () => {
  it('stores nothing the refresh answers and sends nothing again', async () => {
    const session = fakeSession();
    const gate = deferred<FakeOutcome>();
    server = fakeApi(expiredUntilRefreshed(() => gate.promise));
    const calls = Promise.allSettled([api.get('/a'), api.get('/b')]);
    await vi.waitFor(() => expect(server?.paths()).toContain('POST /auth/refresh'));
    session.signOut();
    gate.resolve(newTokens);

    const results = await calls;
    expect(results.map((r) => r.status)).toEqual(['rejected', 'rejected']);
    for (const result of results) {
      expect((result as PromiseRejectedResult).reason).toMatchObject({ response: { status: 401 } });
    }
    expect(session.setTokens).not.toHaveBeenCalled();
    expect(session.state.accessToken).toBeUndefined();
    expect(server.paths()).toEqual(['GET /a', 'GET /b', 'POST /auth/refresh']);
  });

  it('never sends a request of the ended session with the next session’s token', async () => {
    const session = fakeSession();
    const held = deferred<FakeOutcome>();
    server = fakeApi((r) =>
      r.authorization === 'Bearer old' ? held.promise : { status: 200, data: 'theirs' },
    );
    const call = api.get('/mine').catch((e: unknown) => e);
    await vi.waitFor(() => expect(server?.seen).toHaveLength(1));
    // Signed out, and in again as someone else, while the request was on its way.
    session.signOut();
    Object.assign(session.state, { accessToken: 'next-user', refreshToken: 'r9' });
    held.resolve({ status: 401 });

    expect(await call).toMatchObject({ response: { status: 401 } });
    expect(server.seen.map((r) => r.authorization)).toEqual(['Bearer old']);
  });
});

describe('what a failed call carries', () => {
  it('holds no token and no password in its text or its JSON form', async () => {
    fakeSession({ accessToken: 'secret-access', refreshToken: 'secret-refresh' });
    server = fakeApi((r) => (r.path === '/auth/refresh' ? 'network' : { status: 401 }));
    const failures = await Promise.all([
      api.get('/me').catch((e: unknown) => e),
      api.post('/auth/login', { password: 'Hunter2Secret' }).catch((e: unknown) => e),
    ]);
    for (const failure of failures) {
      const text = `${String(failure)} ${JSON.stringify((failure as { toJSON(): unknown }).toJSON())}`;
      for (const secret of ['secret-access', 'secret-refresh', 'Hunter2Secret']) {
        expect(text).not.toContain(secret);
      }
    }
  });
});

describe('requests', () => {
  it('go to the API base with the token current when they are sent', async () => {
    const session = fakeSession({ accessToken: 'one', refreshToken: 'r' });
    server = fakeApi(() => ({ status: 200 }));
    await api.get('/auth/me');
    session.state.accessToken = 'two';
    await api.get('/auth/me');
    session.state.accessToken = undefined;
    await api.get('/invites/ABCDEF');
    expect(server.seen.map((r) => r.authorization)).toEqual([
      'Bearer one',
      'Bearer two',
      undefined,
    ]);
    expect(api.getUri({ url: '/auth/me' })).toBe('http://127.0.0.1:8787/api/v1/auth/me');
  });

  it('are not sent again after a time-out', async () => {
    const session = fakeSession();
    server = fakeApi(() => 'timeout');
    await expect(api.get('/slow')).rejects.toMatchObject({ code: 'ECONNABORTED' });
    expect(server.paths()).toEqual(['GET /slow']);
    expect(session.signOut).not.toHaveBeenCalled();
  });

  it('time out after 15,000 ms without an answer, once', async () => {
    fakeSession();
    vi.useFakeTimers();
    server = fakeApi(() => 'hang');
    let outcome: unknown;
    const call = api.get('/never').then(
      () => (outcome = 'answered'),
      (error: unknown) => (outcome = error),
    );
    await vi.advanceTimersByTimeAsync(0);
    expect(server.seen.map((r) => r.timeout)).toEqual([15_000]);
    await vi.advanceTimersByTimeAsync(14_999);
    expect(outcome).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    await call;
    expect(outcome).toMatchObject({ code: 'ECONNABORTED' });
    expect(server.paths()).toEqual(['GET /never']);
  });
});

describe('plan refusals', () => {
  let shown: UpgradeContext[];
  let unregister: () => void;
  beforeEach(() => {
    shown = [];
    unregister = registerUpgradePrompt((context) => shown.push(context));
  });
  afterEach(() => unregister());

  it.each([
    ['a plain 403', { message: 'Forbidden' }, []],
    [
      'a refusal with its limits',
      { upgradeRequired: true, code: 'SERVER_LIMIT', current: 3, max: 5 },
      [
        {
          feature: 'SERVER_LIMIT',
          currentLimit: '3',
          upgradeLimit: '5',
          recommendedPlan: 'ORBELS',
        },
      ],
    ],
    [
      'a refusal without details',
      { upgradeRequired: true },
      [{ feature: 'Feature', currentLimit: '', upgradeLimit: '', recommendedPlan: 'ORBELS' }],
    ],
  ])('%s', async (_, data, expected) => {
    fakeSession();
    server = fakeApi(() => ({ status: 403, data }));
    await expect(api.post('/servers', {})).rejects.toMatchObject({ response: { status: 403 } });
    expect(shown).toEqual(expected);
  });
});

describe('getApiErrorMessage', () => {
  it.each([
    [
      'a text message',
      { status: 400, data: { message: 'Username already taken' } },
      'Username already taken',
    ],
    [
      'a list of messages',
      { status: 400, data: { message: ['first', 'second', 'third'] } },
      'first',
    ],
    ['an empty body', { status: 500, data: '' }, 'Something went wrong'],
    ['an empty list', { status: 400, data: { message: [] } }, 'Something went wrong'],
    ['no answer', 'network' as const, 'Something went wrong'],
  ])('%s', async (_, answer, text) => {
    fakeSession();
    server = fakeApi(() => answer);
    const error = await api.get('/x').catch((e: unknown) => e);
    expect(getApiErrorMessage(error)).toBe(text);
  });

  it('shows the generic text for an error that is not an API error', () => {
    expect(getApiErrorMessage(new Error('boom'))).toBe('Something went wrong');
  });
});
