import { act, render, renderHook, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { installFakeHost } from '../test/fakeHost';

vi.mock('./room/VoiceRoomSession', () => ({ VoiceRoomSession: () => null }));

const host = installFakeHost();
vi.resetModules();
const { useAuthStore } = await import('../session/useAuthStore');
const { useVoiceStore } = await import('./useVoiceStore');
const { VoiceRoom } = await import('./VoiceRoom');
const { leaveOnExit } = await import('./voiceSession');
const { useHostQuit } = await import('../shell/host/useHostQuit');
const { composeApp, leaveBeforeQuit } = await import('../shell/composition');
const { LOST_ROOM_KEY } = await import('./lostRoom');
const { LostRoomNotice, useLostRoomStore } = await import('./LostRoomNotice');
const { MemoryRouter } = await import('react-router-dom');
const { fakeApi } = await import('../session/testAdapter');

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

test('"Quit" during a direct call ends it for the other side, and leaves the room, at once', async () => {
  for (const [state, request] of [
    ['active', ['/api/v1/voice/dm/dm-1/end', 'DELETE', true, 'Bearer t1']],
    ['calling', ['/api/v1/voice/dm/dm-1/end', 'DELETE', true, 'Bearer t1']],
    ['ringing', ['/api/v1/voice/dm/dm-1/reject', 'POST', true, 'Bearer t1']],
  ] as const) {
    fetches.length = 0;
    host.calls.length = 0;
    useVoiceStore.setState({ activeVoiceChannelId: 'c-voice', isConnected: true });
    useVoiceStore.getState().setDmCall('dm-1', state, null);
    const { unmount } = renderHook(() => useHostQuit(leaveBeforeQuit));
    act(() => host.emit('quit-requested', null));
    expect(leaves()).toEqual([request, leave]);
    expect(useVoiceStore.getState().dmCallState).toBeNull();
    await settle();
    expect(host.commands()).toContain('plugin:process|exit');
    unmount();
  }
});

describe('a page that ended in a room', () => {
  const mark = (userId = 'u-me') =>
    sessionStorage.setItem(
      LOST_ROOM_KEY,
      JSON.stringify({ userId, channelId: 'c-voice', channelName: 'Lobby', serverId: 's-1' }),
    );
  let server: ReturnType<typeof fakeApi>;
  beforeEach(() => {
    server = fakeApi(() => ({ status: 200, data: {} }));
    useVoiceStore.getState().disconnect();
    useLostRoomStore.getState().reset();
    sessionStorage.clear();
  });
  afterEach(() => server.restore());

  test('is told, with the way back in, and the room is left on the server', async () => {
    mark();
    render(
      <MemoryRouter>
        <LostRoomNotice />
      </MemoryRouter>,
    );
    expect(
      await screen.findByText('The app stopped while you were in Lobby: you have left the room.'),
    ).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Join again' })).toBeTruthy();
    await vi.waitFor(() =>
      expect(server.paths()).toEqual(['DELETE /voice/channels/c-voice/leave']),
    );
    expect(sessionStorage.getItem(LOST_ROOM_KEY)).toBeNull();
  });

  test('of another account tells nothing', async () => {
    mark('u-other');
    render(
      <MemoryRouter>
        <LostRoomNotice />
      </MemoryRouter>,
    );
    await settle();
    expect(screen.queryByRole('status')).toBeNull();
    expect(server.paths()).toEqual([]);
  });

  test('is marked only while the page is in a room', () => {
    useVoiceStore.setState({
      activeVoiceChannelId: 'c-voice',
      activeVoiceChannelName: 'Lobby',
      activeVoiceServerId: 's-1',
      isConnected: true,
    });
    expect(JSON.parse(sessionStorage.getItem(LOST_ROOM_KEY) ?? 'null')).toEqual({
      userId: 'u-me',
      channelId: 'c-voice',
      channelName: 'Lobby',
      serverId: 's-1',
    });
    void leaveOnExit();
    expect(sessionStorage.getItem(LOST_ROOM_KEY)).toBeNull();
  });
});
