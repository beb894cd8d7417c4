import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bindRealtime } from './realtimeLink';
import { fakeApi } from './testAdapter';
import { USER_FIELDS } from './types';
import { useAuthStore } from './useAuthStore';
import { useBootstrapStatus, useSessionBootstrap } from './useSessionBootstrap';

const me = Object.fromEntries(USER_FIELDS.map((field) => [field, null])) as Record<string, unknown>;
Object.assign(me, { id: 'u1', email: 'demo@brivan.test', username: 'demo', needsSetup: false });

const realtime = { connect: vi.fn(), disconnect: vi.fn(), setAuthToken: vi.fn() };
let server: ReturnType<typeof fakeApi> | undefined;
let unbind: () => void;

function signedInWith(refreshToken: string | null = 'r') {
  useAuthStore.setState({
    token: 't',
    refreshToken,
    user: null,
    isAuthenticated: true,
    isLoading: false,
  });
}

beforeEach(() => {
  vi.clearAllMocks();
  unbind = bindRealtime(realtime);
});
afterEach(() => {
  server?.restore();
  unbind();
  vi.useRealTimers();
  useAuthStore.setState({ token: null, refreshToken: null, user: null, isAuthenticated: false });
});

describe('the session bootstrap', () => {
  it('does nothing without a stored token', () => {
    server = fakeApi(() => ({ status: 200, data: me }));
    useAuthStore.setState({ token: null, isAuthenticated: false, isLoading: true });
    renderHook(() => useSessionBootstrap());
    expect(server.seen).toHaveLength(0);
    expect(useAuthStore.getState().isLoading).toBe(false);
  });

  it('keeps exactly the user fields of the answer and opens the realtime connection', async () => {
    const { needsSetup: _, ...withoutSetup } = me;
    server = fakeApi(() => ({ status: 200, data: { ...withoutSetup, secret: 'not kept' } }));
    signedInWith();
    renderHook(() => useSessionBootstrap());
    await vi.waitFor(() => expect(useAuthStore.getState().user).not.toBeNull());

    const user = useAuthStore.getState().user ?? {};
    expect(Object.keys(user)).toEqual(USER_FIELDS.filter((f) => f !== 'needsSetup'));
    expect('needsSetup' in user).toBe(false);
    expect(realtime.connect).toHaveBeenCalledTimes(1);
    expect(useAuthStore.getState().isLoading).toBe(false);
  });

  it.each([
    ['an expired token and no refresh token', null, () => ({ status: 401 })],
    ['a refused refresh', 'r', () => ({ status: 401 })],
    ['a deleted account', 'r', () => ({ status: 404 })],
  ])('signs out on %s', async (_, refreshToken, answer) => {
    server = fakeApi(answer);
    signedInWith(refreshToken);
    renderHook(() => useSessionBootstrap());
    await vi.waitFor(() => expect(useAuthStore.getState().isAuthenticated).toBe(false));
    expect(localStorage.getItem('brivan_token')).toBeNull();
    expect(realtime.disconnect).toHaveBeenCalled();
    expect(useAuthStore.getState().isLoading).toBe(false);
  });

  it.each([
    ['no answer', 'network' as const],
    ['a server fault', { status: 502 }],
    ['a refresh lost to the network', 'refresh-lost' as const],
  ])('keeps the session through %s and tries again', async (_, failure) => {
    vi.useFakeTimers();
    let down = true;
    server = fakeApi((request) => {
      if (request.path === '/auth/refresh') return 'network';
      if (!down) return { status: 200, data: me };
      return failure === 'refresh-lost' ? { status: 401 } : failure;
    });
    signedInWith();
    renderHook(() => useSessionBootstrap());
    await vi.waitFor(() => expect(server?.paths()).toContain('GET /auth/me'));
    await vi.waitFor(() => expect(useAuthStore.getState().isLoading).toBe(false));
    expect(useAuthStore.getState()).toMatchObject({
      isAuthenticated: true,
      token: 't',
      user: null,
    });

    down = false;
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    await vi.waitFor(() => expect(useAuthStore.getState().user).toMatchObject({ id: 'u1' }));
    expect(realtime.connect).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['within a few seconds', async () => act(() => vi.advanceTimersByTimeAsync(3_000))],
    [
      'at once when the network comes back',
      async () => act(() => dispatchEvent(new Event('online'))),
    ],
  ])('after a long outage, follows the service %s', async (_, comeBack) => {
    vi.useFakeTimers();
    let down = true;
    server = fakeApi((request) => {
      if (down || request.path !== '/auth/me') return 'network';
      return { status: 200, data: me };
    });
    signedInWith();
    renderHook(() => useSessionBootstrap());
    const attempts = () => server?.paths().filter((p) => p === 'GET /auth/me').length ?? 0;
    await vi.waitFor(() => expect(attempts()).toBe(1));
    // Ten minutes without a service: the pause never grows past a few seconds.
    await act(() => vi.advanceTimersByTimeAsync(600_000));
    expect(attempts()).toBeGreaterThanOrEqual(200);
    const { retryAt } = useBootstrapStatus.getState();
    expect(retryAt).not.toBeNull();
    expect((retryAt ?? 0) - Date.now()).toBeLessThanOrEqual(3_000);
    expect(useAuthStore.getState().user).toBeNull();

    down = false;
    await comeBack();
    await vi.waitFor(() => expect(useAuthStore.getState().user).toMatchObject({ id: 'u1' }));
    expect(useAuthStore.getState().isAuthenticated).toBe(true);
  });
});
