import { act, render, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { installFakeHost } from '../test/fakeHost';

vi.mock('./room/VoiceRoomSession', () => ({ VoiceRoomSession: () => null }));

const host = installFakeHost();
vi.resetModules();
const { useAuthStore } = await import('../session/useAuthStore');
const { useVoiceStore } = await import('./useVoiceStore');
const { VoiceRoom } = await import('./VoiceRoom');
const { leaveOnExit } = await import('./voiceSession');
const { useHostQuit } = await import('../shell/host/useHostQuit');
const { composeApp } = await import('../shell/composition');

// Sign-out reaches the voice store through the composition, as in the app.
composeApp();

const fetches: Array<[string, RequestInit | undefined]> = [];
let answer: () => Promise<Response>;

beforeEach(() => {
  // The set-up takes the bridge away after every test; the modules keep counting on it.
  window.__BRIVAN_IPC__ = host.ipc;
  fetches.length = 0;
  host.calls.length = 0;
  answer = () => Promise.resolve(new Response(null, { status: 204 }));
  vi.stubGlobal('fetch', (url: string, init?: RequestInit) => {
    fetches.push([url, init]);
    return answer();
  });
  useAuthStore.setState({ token: 't1', isAuthenticated: true, user: { id: 'u-me' } as never });
  useVoiceStore.setState({
    activeVoiceChannelId: 'c-voice',
    isConnected: true,
    livekitToken: 'lk',
    livekitUrl: 'wss://media.test',
  });
});
afterEach(() => vi.unstubAllGlobals());

/** The leave requests sent, as path, method, kept alive, and the token they carry. */
const leaves = () =>
  fetches.map(([url, init]) => [
    new URL(url).pathname,
    init?.method,
    init?.keepalive,
    (init?.headers as Record<string, string>).Authorization,
  ]);
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const leave = ['/api/v1/voice/channels/c-voice/leave', 'DELETE', true, 'Bearer t1'];

test('signing out in a room leaves it with the ending session’s token', () => {
  act(() => useAuthStore.getState().logout());
  expect(leaves()).toEqual([leave]);
  expect(useVoiceStore.getState().activeVoiceChannelId).toBeNull();
});

test('a page that goes away while in a room leaves it on its way out', () => {
  render(<VoiceRoom isViewingVoiceChannel={false} />);
  act(() => void window.dispatchEvent(new Event('pagehide')));
  expect(leaves()).toEqual([leave]);
  expect(useVoiceStore.getState().isConnected).toBe(false);
});

test('"Quit" from the host ends the app only once the leave was answered', async () => {
  let answered!: () => void;
  answer = () => new Promise<Response>((resolve) => (answered = () => resolve(new Response(null))));
  renderHook(() => useHostQuit(leaveOnExit));
  act(() => host.emit('quit-requested', null));
  expect(leaves()).toEqual([leave]);
  await settle();
  expect(host.commands()).not.toContain('plugin:process|exit');
  answered();
  await settle();
  expect(host.calls.filter((c) => c.cmd === 'plugin:process|exit')).toEqual([
    { cmd: 'plugin:process|exit', args: { code: 0 } },
  ]);
});

test('outside a room the quit goes through at once, with no request', async () => {
  useVoiceStore.getState().disconnect();
  renderHook(() => useHostQuit(leaveOnExit));
  host.emit('quit-requested', null);
  await settle();
  expect(fetches).toEqual([]);
  expect(host.commands()).toContain('plugin:process|exit');
});
