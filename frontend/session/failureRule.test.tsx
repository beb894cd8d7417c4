import { act, renderHook } from '@testing-library/react';
import { afterAll, afterEach, describe, expect, it, vi } from 'vitest';
import { api } from './api';
import { failureKind } from './apiErrors';
import { bindRealtime } from './realtimeLink';
import { fakeApi, type FakeOutcome } from './testAdapter';
import { useAuthStore } from './useAuthStore';
import { useForgotPasswordFlow } from './useForgotPasswordFlow';
import { useSessionBootstrap } from './useSessionBootstrap';

// One rule decides, for the client, the start-up bootstrap and the reset flow alike, whether a
// failed call was a verdict of the service ("refused") or said nothing about the request
// ("failed"). Each row is one answer of the service, to the request and to a refresh alike.
type Row = {
  answer: FakeOutcome;
  token: boolean;
  kind: 'refused' | 'failed';
  client: { refreshed: boolean; signedOut: boolean };
  bootstrap: 'signed out' | 'kept, tried again' | null;
  /** 'code step', or the error the form shows. */
  reset: string;
};

const ROWS: Array<[string, Row]> = [
  [
    'no answer',
    {
      answer: 'network',
      token: true,
      kind: 'failed',
      client: { refreshed: false, signedOut: false },
      bootstrap: 'kept, tried again',
      reset: 'Something went wrong',
    },
  ],
  [
    'a time-out',
    {
      answer: 'timeout',
      token: true,
      kind: 'failed',
      client: { refreshed: false, signedOut: false },
      bootstrap: 'kept, tried again',
      reset: 'Something went wrong',
    },
  ],
  [
    '401 with a token (and the refresh refused)',
    {
      answer: { status: 401, data: { message: 'Unauthorized' } },
      token: true,
      kind: 'refused',
      client: { refreshed: true, signedOut: true },
      bootstrap: 'signed out',
      reset: 'code step',
    },
  ],
  [
    '401 without a token',
    {
      answer: { status: 401, data: { message: 'Invalid code' } },
      token: false,
      kind: 'refused',
      client: { refreshed: false, signedOut: false },
      bootstrap: null,
      reset: 'code step',
    },
  ],
  [
    '403',
    {
      answer: { status: 403, data: { message: 'Account suspended' } },
      token: true,
      kind: 'refused',
      client: { refreshed: false, signedOut: false },
      bootstrap: 'signed out',
      reset: 'code step',
    },
  ],
  [
    '408',
    {
      answer: { status: 408, data: { message: 'Request timed out' } },
      token: true,
      kind: 'failed',
      client: { refreshed: false, signedOut: false },
      bootstrap: 'kept, tried again',
      reset: 'Request timed out',
    },
  ],
  [
    '429',
    {
      answer: { status: 429, data: { message: 'Too many requests' } },
      token: true,
      kind: 'failed',
      client: { refreshed: false, signedOut: false },
      bootstrap: 'kept, tried again',
      reset: 'Too many requests',
    },
  ],
  [
    '429 for a code sent too recently',
    {
      answer: { status: 429, data: { message: 'OTP_COOLDOWN' } },
      token: false,
      kind: 'failed',
      client: { refreshed: false, signedOut: false },
      bootstrap: null,
      reset: 'OTP_COOLDOWN',
    },
  ],
  [
    '5xx',
    {
      answer: { status: 503, data: { message: 'Down for maintenance' } },
      token: true,
      kind: 'failed',
      client: { refreshed: false, signedOut: false },
      bootstrap: 'kept, tried again',
      reset: 'Down for maintenance',
    },
  ],
];

let server: ReturnType<typeof fakeApi> | undefined;
const realtime = { connect: vi.fn(), disconnect: vi.fn(), setAuthToken: vi.fn() };
const unbind = bindRealtime(realtime);
afterEach(() => {
  server?.restore();
  vi.useRealTimers();
  useAuthStore.getState().logout();
});
afterAll(() => unbind());

function startSession(withToken: boolean) {
  if (withToken) {
    useAuthStore.getState().login('t', 'r', {
      id: 'u1',
      email: 'u@brivan.test',
      username: 'u',
      displayName: null,
      avatarUrl: null,
    });
  }
  useAuthStore.setState({ user: null, isLoading: false });
}

const signedOut = () =>
  !useAuthStore.getState().isAuthenticated && localStorage.getItem('brivan_token') === null;

describe.each(ROWS)('%s', (_, row) => {
  it(`is ${row.kind}`, async () => {
    server = fakeApi(() => row.answer);
    expect(failureKind(await api.get('/x').catch((e: unknown) => e))).toBe(row.kind);
  });

  it('through the client', async () => {
    startSession(row.token);
    server = fakeApi(() => row.answer);
    await expect(api.get('/servers')).rejects.toBeTruthy();
    expect({
      refreshed: server.paths().includes('POST /auth/refresh'),
      signedOut: row.token && signedOut(),
    }).toEqual(row.client);
  });

  it.runIf(row.bootstrap !== null)('through the start-up bootstrap', async () => {
    vi.useFakeTimers();
    startSession(true);
    server = fakeApi(() => row.answer);
    const view = renderHook(() => useSessionBootstrap());
    await act(() => vi.advanceTimersByTimeAsync(0));
    const first = signedOut() ? 'signed out' : 'kept';
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    const tries = server.paths().filter((p) => p === 'GET /auth/me').length;
    view.unmount();
    expect(first === 'signed out' ? first : `${first}, ${tries > 1 ? 'tried again' : 'once'}`).toBe(
      row.bootstrap,
    );
  });

  it('through the reset flow', async () => {
    startSession(row.token);
    server = fakeApi(() => row.answer);
    const { result } = renderHook(() => useForgotPasswordFlow());
    act(() => result.current.setEmail('who@brivan.test'));
    await act(() => result.current.sendCode());
    const outcome = result.current.step === 'otp' ? 'code step' : result.current.errors.general;
    expect(outcome).toBe(row.reset);
  });
});
