import { afterEach, describe, expect, it, vi } from 'vitest';

async function freshStore(stored: Record<string, string> = {}) {
  for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
  vi.resetModules();
  return (await import('./useAuthStore')).useAuthStore;
}

const user = { id: 'u1', email: 'a@b.co', username: 'abc', displayName: null, avatarUrl: null };

let server: { restore(): void } | undefined;
afterEach(() => server?.restore());

describe('useAuthStore', () => {
  it.each([
    [{ brivan_token: 't', brivan_refresh_token: 'r' }, true],
    [{ brivan_token: 't' }, true],
    [{ brivan_refresh_token: 'r' }, false],
    [{ brivan_token: '' }, false],
    [{}, false],
  ])('starts from storage %j: signed in %s', async (stored, signedIn) => {
    const store = await freshStore(stored);
    expect(store.getState().isAuthenticated).toBe(signedIn);
    expect(store.getState().user).toBeNull();
  });

  it('signs out completely, every user store included, and a second time harmlessly', async () => {
    const store = await freshStore();
    const { registerUserStore: register } = await import('./resetRegistry');
    const { bindRealtime: bind } = await import('./realtimeLink');
    const resetServers = vi.fn();
    const disconnect = vi.fn();
    register(resetServers);
    bind({ connect: () => {}, disconnect, setAuthToken: () => {} });

    store.getState().login('t', 'r', user);
    expect(localStorage.getItem('brivan_token')).toBe('t');
    store.getState().logout();
    store.getState().logout();

    expect(store.getState()).toMatchObject({
      token: null,
      refreshToken: null,
      user: null,
      isAuthenticated: false,
    });
    expect([
      localStorage.getItem('brivan_token'),
      localStorage.getItem('brivan_refresh_token'),
    ]).toEqual([null, null]);
    expect(resetServers).toHaveBeenCalledTimes(2);
    expect(disconnect).toHaveBeenCalledTimes(2);
  });

  it('setTokens keeps both tokens without signing anyone in', async () => {
    const store = await freshStore();
    store.getState().setTokens('a', 'b');
    expect(store.getState()).toMatchObject({
      token: 'a',
      refreshToken: 'b',
      isAuthenticated: false,
    });
    expect(localStorage.getItem('brivan_refresh_token')).toBe('b');
  });

  it('updateUser and refreshMe merge into a record, and leave no record alone', async () => {
    const store = await freshStore();
    const { fakeApi: fake } = await import('./testAdapter');
    server = fake(() => ({ status: 200, data: { ...user, bio: 'hi', needsSetup: false } }));

    store.getState().updateUser({ bio: 'x' });
    await store.getState().refreshMe();
    expect(store.getState().user).toBeNull();

    store.getState().login('t', 'r', user);
    store.getState().updateUser({ displayName: 'Abc' });
    await store.getState().refreshMe();
    expect(store.getState().user).toMatchObject({
      displayName: null,
      bio: 'hi',
      needsSetup: false,
    });
  });

  it('a sign-out during a refresh stays signed out: nothing stored, nothing sent again', async () => {
    const store = await freshStore();
    const { api } = await import('./api');
    const { deferred, fakeApi: fake } = await import('./testAdapter');
    const refresh = deferred<{ status: number; data: unknown }>();
    const fakeServer = fake((r) =>
      r.path === '/auth/refresh' ? refresh.promise : { status: 401, data: {} },
    );
    server = fakeServer;
    store.getState().login('old', 'r1', user);
    const call = api.get('/auth/sessions').catch((e: unknown) => e);
    await vi.waitFor(() => expect(fakeServer.paths()).toContain('POST /auth/refresh'));
    store.getState().logout();
    refresh.resolve({ status: 200, data: { tokens: { accessToken: 'new', refreshToken: 'r2' } } });

    expect(await call).toMatchObject({ response: { status: 401 } });
    expect(store.getState()).toMatchObject({ token: null, refreshToken: null });
    expect(localStorage.getItem('brivan_token')).toBeNull();
    expect(localStorage.getItem('brivan_refresh_token')).toBeNull();
    expect(fakeServer.paths()).toEqual(['GET /auth/sessions', 'POST /auth/refresh']);
  });

  it('refreshMe after an account switch never merges the earlier account’s record', async () => {
    const store = await freshStore();
    const { deferred, fakeApi: fake } = await import('./testAdapter');
    const me = deferred<{ status: number; data: unknown }>();
    server = fake(() => me.promise);
    store.getState().login('a', 'ra', user);
    const loading = store.getState().refreshMe();
    store.getState().logout();
    const other = { ...user, id: 'u2', username: 'other', email: 'o@b.co' };
    store.getState().login('b', 'rb', other);
    me.resolve({ status: 200, data: { ...user, status: 'DO_NOT_DISTURB' } });
    await loading;
    expect(store.getState().user).toEqual(other);
  });

  it('refreshMe ignores a failure', async () => {
    const store = await freshStore();
    const { fakeApi: fake } = await import('./testAdapter');
    server = fake(() => 'network');
    store.getState().login('t', 'r', user);
    await expect(store.getState().refreshMe()).resolves.toBeUndefined();
    expect(store.getState().user).toEqual(user);
  });
});
