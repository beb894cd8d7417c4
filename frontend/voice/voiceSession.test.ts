import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { FakeOutcome } from '../session/testAdapter';

const tones = vi.hoisted(() => ({ join: vi.fn(), leave: vi.fn() }));
vi.mock('../realtime/sounds', () => ({
  playVoiceJoinSound: tones.join,
  playVoiceLeaveSound: tones.leave,
  playToggleSound: () => {},
}));

const roomCode = vi.hoisted(() => ({ load: vi.fn(() => Promise.resolve({})) }));

/** The media rooms the session started, as a fake of the room's code records them. */
interface StartedRoom {
  channelId: string;
  token: string;
  muted: boolean;
  /** What the store and the API had seen when the room was started. */
  storeConnected: boolean;
  paths: string[];
  ended: boolean;
  events: { onConnected: () => void; onFailed: () => void; onDisconnected: () => void };
}
const rooms = vi.hoisted(() => {
  const started: StartedRoom[] = [];
  let seen: () => { storeConnected: boolean; paths: string[] } = () => ({
    storeConnected: false,
    paths: [],
  });
  const hooks: { onStart: ((room: StartedRoom) => void) | null } = { onStart: null };
  const module = {
    startChannelRoom: (
      start: { channelId: string; token: string; muted: boolean },
      events: StartedRoom['events'],
    ) => {
      module.endChannelRoom();
      const room = { ...start, ...seen(), ended: false, events };
      started.push(room);
      hooks.onStart?.(room);
    },
    endChannelRoom: () => {
      for (const room of started) room.ended = true;
    },
  };
  return {
    started,
    module,
    hooks,
    watch: (look: typeof seen) => {
      seen = look;
    },
  };
});
vi.mock('./room/loadRoomSession', () => ({
  loadVoiceRoomSession: roomCode.load,
  // A chunk arrives a task later, after the answers that came with it.
  loadChannelRoom: () => new Promise((resolve) => setTimeout(() => resolve(rooms.module), 0)),
  loadedChannelRoom: () => rooms.module,
}));

const { fakeApi } = await import('../session/testAdapter');
const { useAuthStore } = await import('../session/useAuthStore');
const { useServerStore } = await import('../servers/useServerStore');
const { useSettingsStore } = await import('../shell/preferences/useSettingsStore');
const { useVoiceStore } = await import('./useVoiceStore');
const { useVoiceMergeStore } = await import('./merge/useVoiceMergeStore');
const { MEDIA_SERVER_URL } = await import('./mediaServer');
const session = await import('./voiceSession');
const { voiceSocketHandlers: on } = await import('./voiceSocketHandlers');
const { voiceServerView } = await import('./serverView');

const me = {
  id: 'u-demo',
  email: 'demo@brivan.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
};
const channels = [
  { id: 'c-lobby', name: 'Lobby', type: 'VOICE', serverId: 's-1' },
  { id: 'c-squad', name: 'Squad', type: 'VOICE', serverId: 's-1' },
];
const TOKEN = {
  token: 'room-token',
  url: 'wss://elsewhere.invalid',
  configured: true,
  qualityLimits: { maxAudioBitrate: 32000 },
};

type Answer = { status: number; data?: unknown } | 'network' | Promise<FakeOutcome>;
let answers: Record<string, Answer>;
let server: ReturnType<typeof fakeApi>;

beforeEach(() => {
  answers = {};
  server = fakeApi((request) => {
    const key = `${request.method} ${request.path}`;
    if (answers[key]) return answers[key];
    if (request.path === '/voice/token') return { status: 200, data: TOKEN };
    if (request.path.endsWith('/participants')) return { status: 200, data: ['u-mira', 'u-demo'] };
    return { status: 200, data: {} };
  });
  useAuthStore.setState({ user: me, isAuthenticated: true, token: 't' });
  useServerStore.getState().reset();
  useServerStore.setState({
    activeServerId: 's-1',
    channels,
    voiceChannelParticipants: {},
  } as never);
  useVoiceStore.getState().reset();
  useSettingsStore.setState({ muteOnJoin: false });
  tones.join.mockReset();
  tones.leave.mockReset();
  rooms.started.length = 0;
  rooms.hooks.onStart = null;
  rooms.watch(() => ({ storeConnected: voice().isConnected, paths: server.paths() }));
});
afterEach(() => {
  server.restore();
  vi.restoreAllMocks();
});

const voice = () => useVoiceStore.getState();
/** Lets requests sent without waiting (leave requests) reach the fake API. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('joining', () => {
  test('token, announcement, participants; the answer’s address is not used', async () => {
    await session.connectToChannel('c-lobby');
    expect(server.paths()).toEqual([
      'POST /voice/token',
      'POST /voice/channels/c-lobby/join',
      'GET /voice/channels/c-lobby/participants',
    ]);
    expect(voice()).toMatchObject({
      isConnected: true,
      isConnecting: false,
      livekitToken: 'room-token',
      livekitUrl: MEDIA_SERVER_URL,
      activeVoiceChannelId: 'c-lobby',
      activeVoiceChannelName: 'Lobby',
      activeVoiceServerId: 's-1',
      qualityLimits: { maxAudioBitrate: 32000 },
      participants: ['u-mira', 'u-demo'],
      connectingToChannelId: null,
    });
    expect(useSettingsStore.getState().recentVoiceChannel).toEqual({
      channelId: 'c-lobby',
      channelName: 'Lobby',
      serverId: 's-1',
    });
  });

  test('the room’s code starts loading with the join, before the token is answered', async () => {
    roomCode.load.mockClear();
    const seenWhenLoading: string[][] = [];
    roomCode.load.mockImplementationOnce(() => {
      seenWhenLoading.push(server.paths());
      return Promise.resolve({});
    });
    await session.connectToChannel('c-lobby');
    expect(seenWhenLoading).toEqual([[]]);
  });

  test('no media server: the fixed text and no join request', async () => {
    answers['POST /voice/token'] = { status: 200, data: { token: '', url: '', configured: false } };
    await session.connectToChannel('c-lobby');
    expect(server.paths()).toEqual(['POST /voice/token']);
    expect(voice()).toMatchObject({
      isConnected: false,
      isConnecting: false,
      connectionError: 'LiveKit yapılandırılmamış',
    });
  });

  test.each([
    ['the API’s reason', { status: 403, data: { message: 'Not a member' } }, 'Not a member'],
    ['no reason', { status: 500, data: {} }, 'Bağlantı başarısız'],
    ['no answer', 'network' as const, 'Bağlantı başarısız'],
  ])('a failed join shows %s and leaves nothing announced', async (_name, answer, text) => {
    answers['GET /voice/channels/c-lobby/participants'] = answer;
    await session.connectToChannel('c-lobby');
    await settle();
    expect(voice()).toMatchObject({
      isConnected: false,
      isConnecting: false,
      connectionError: text,
    });
    expect(server.paths()).toContain('DELETE /voice/channels/c-lobby/leave');
  });

  describe('a token fetched ahead of the join', () => {
    const tokenRequests = () => server.paths().filter((p) => p === 'POST /voice/token').length;

    test('is used by the join, once', async () => {
      session.prefetchVoiceToken('c-lobby');
      session.prefetchVoiceToken('c-lobby');
      await settle();
      expect(server.paths()).toEqual(['POST /voice/token']);
      await session.connectToChannel('c-lobby');
      expect(server.paths()).toEqual([
        'POST /voice/token',
        'POST /voice/channels/c-lobby/join',
        'GET /voice/channels/c-lobby/participants',
      ]);
      expect(voice()).toMatchObject({ isConnected: true, livekitToken: 'room-token' });
      session.leaveVoice('bar');
      await session.connectToChannel('c-lobby');
      expect(tokenRequests()).toBe(2);
    });

    test.each([
      ['for another channel', 'c-squad', 0, null],
      ['too old', 'c-lobby', session.TOKEN_REUSE_MS, null],
      ['that failed', 'c-lobby', 0, { status: 500, data: {} }],
    ])('is not used when it is %s: the join asks anew', async (_name, channel, age, failure) => {
      if (failure) answers['POST /voice/token'] = failure;
      session.prefetchVoiceToken(channel);
      await settle();
      delete answers['POST /voice/token'];
      const now = Date.now();
      vi.spyOn(Date, 'now').mockReturnValue(now + age);
      await session.connectToChannel('c-lobby');
      expect(tokenRequests()).toBe(2);
      expect(voice()).toMatchObject({ isConnected: true, connectionError: null });
    });

    test('is not fetched for the channel one is in, nor while a join runs', async () => {
      await session.connectToChannel('c-lobby');
      session.prefetchVoiceToken('c-lobby');
      useVoiceStore.setState({ isConnecting: true });
      session.prefetchVoiceToken('c-squad');
      await settle();
      expect(tokenRequests()).toBe(1);
    });
  });

  test('the channel one is in does nothing; another channel is left first', async () => {
    await session.connectToChannel('c-lobby');
    voiceServerView.setParticipants('c-lobby', ['u-mira', 'u-demo']);
    server.seen.length = 0;
    await session.connectToChannel('c-lobby');
    expect(server.paths()).toEqual([]);
    await session.connectToChannel('c-squad');
    await settle();
    expect(server.paths().sort()).toEqual([
      'DELETE /voice/channels/c-lobby/leave',
      'GET /voice/channels/c-squad/participants',
      'POST /voice/channels/c-squad/join',
      'POST /voice/token',
    ]);
    expect(voiceServerView.participantsOf('c-lobby')).toEqual(['u-mira']);
    expect(voice().activeVoiceChannelId).toBe('c-squad');
  });

  test('with mute on join the user reads as muted', async () => {
    useSettingsStore.setState({ muteOnJoin: true });
    await session.connectToChannel('c-lobby');
    expect(voice().isMuted).toBe(true);
  });

  test('the join tone waits for the media room; a failing media connection shows its error', async () => {
    await session.connectToChannel('c-lobby');
    expect(tones.join).not.toHaveBeenCalled();
    session.roomConnected('c-lobby');
    expect(tones.join).toHaveBeenCalledTimes(1);

    await session.connectToChannel('c-squad');
    server.seen.length = 0;
    session.roomFailed('c-squad');
    await settle();
    expect(voice()).toMatchObject({
      isConnected: false,
      activeVoiceChannelId: null,
      connectionError: 'Bağlantı başarısız',
    });
    expect(server.paths()).toEqual(['DELETE /voice/channels/c-squad/leave']);
  });

  test.each([
    ['a media connection that fails', {}, 'Bağlantı başarısız'],
    [
      'no media server',
      { 'POST /voice/token': { status: 200, data: { token: '', configured: false } } },
      'LiveKit yapılandırılmamış',
    ],
    [
      'a refused join',
      { 'POST /voice/channels/c-lobby/join': { status: 403, data: { message: 'Not a member' } } },
      'Not a member',
    ],
  ] as const)(
    'a join away from the channel (a dashboard card) that fails for %s says so in a notice; on it, the banner does',
    async (_name, failing, text) => {
      const { useToastStore } = await import('../shell/feedback/useToastStore');
      const { renderHook } = await import('@testing-library/react');
      const { useChannelOnScreen } = await import('./channelOnScreen');
      const errors = () =>
        useToastStore
          .getState()
          .toasts.filter((t) => t.type === 'error')
          .map((t) => t.message);
      useToastStore.setState({ toasts: [] });
      Object.assign(answers, failing);
      // Without a failing answer the join goes through and its media connection fails.
      const join = async () => {
        await session.connectToChannel('c-lobby');
        if (Object.keys(failing).length === 0) session.roomFailed('c-lobby');
        await settle();
      };

      const view = renderHook(() => useChannelOnScreen('c-lobby'));
      await join();
      expect(voice().connectionError).toBe(text);
      expect(errors()).toEqual([]);
      view.unmount();

      await join();
      expect(errors()).toEqual([text]);
      expect(voice()).toMatchObject({ isConnected: false, connectionError: text });
    },
  );
});

describe('the media room of a join', () => {
  const room = (i = 0) => rooms.started[i]!;

  test('connects as soon as the join is answered, before the store shows the room', async () => {
    // The views render the room once the store reads connected: it must be held by then, or
    // they would connect one of their own beside it.
    const heldWhenShown: number[] = [];
    const stop = useVoiceStore.subscribe((state, previous) => {
      if (state.isConnected && !previous.isConnected) heldWhenShown.push(rooms.started.length);
    });
    await session.connectToChannel('c-lobby');
    stop();
    expect(heldWhenShown).toEqual([1]);
    expect(rooms.started).toHaveLength(1);
    expect(room()).toMatchObject({
      channelId: 'c-lobby',
      token: 'room-token',
      muted: false,
      storeConnected: false,
      ended: false,
    });
    expect(room().paths).toContain('POST /voice/channels/c-lobby/join');
    expect(voice()).toMatchObject({ isConnected: true, livekitToken: 'room-token' });
  });

  test.each([
    ['with mute on join', () => useSettingsStore.setState({ muteOnJoin: true })],
    ['muted', () => useVoiceStore.setState({ isMuted: true })],
  ])('joining %s captures no microphone ahead', async (_name, arrange) => {
    arrange();
    await session.connectToChannel('c-lobby');
    expect(room().muted).toBe(true);
  });

  test('a room that connects before the join ends plays the join tone once the store is in', async () => {
    rooms.hooks.onStart = (started) => {
      started.events.onConnected();
      expect(tones.join).not.toHaveBeenCalled();
    };
    await session.connectToChannel('c-lobby');
    expect(tones.join).toHaveBeenCalledTimes(1);
    expect(voice().isConnected).toBe(true);
  });

  test('a room that fails before the join ends fails the join: error, leave, nothing held', async () => {
    rooms.hooks.onStart = (started) => started.events.onFailed();
    let shown = false;
    const stop = useVoiceStore.subscribe((state) => {
      shown ||= state.isConnected;
    });
    await session.connectToChannel('c-lobby');
    stop();
    await settle();
    expect(shown).toBe(false);
    expect(voice()).toMatchObject({
      isConnected: false,
      isConnecting: false,
      activeVoiceChannelId: null,
      connectionError: 'Bağlantı başarısız',
    });
    expect(server.paths()).toContain('DELETE /voice/channels/c-lobby/leave');
    expect(tones.join).not.toHaveBeenCalled();
  });

  test('a failed participant list ends the started room as well as the announcement', async () => {
    answers['GET /voice/channels/c-lobby/participants'] = { status: 500, data: {} };
    await session.connectToChannel('c-lobby');
    await settle();
    expect(room().ended).toBe(true);
    expect(server.paths()).toContain('DELETE /voice/channels/c-lobby/leave');
  });

  test('a leave while the room connects ends it; its late reports change nothing', async () => {
    await session.connectToChannel('c-lobby');
    session.leaveVoice('bar');
    await settle();
    expect(room().ended).toBe(true);
    expect(server.paths()).toContain('DELETE /voice/channels/c-lobby/leave');
    room().events.onConnected();
    room().events.onFailed();
    expect(tones.join).not.toHaveBeenCalled();
    expect(voice()).toMatchObject({ isConnected: false, connectionError: null });
  });

  test('a room lost after it connected leaves the channel', async () => {
    await session.connectToChannel('c-lobby');
    room().events.onConnected();
    server.seen.length = 0;
    room().events.onDisconnected();
    await settle();
    expect(voice()).toMatchObject({ isConnected: false, activeVoiceChannelId: null });
    expect(server.paths()).toEqual(['DELETE /voice/channels/c-lobby/leave']);
  });

  test.each([
    ['a sign-out', () => voice().reset()],
    ['a kick', () => on['voice:user_kicked']({ channelId: 'c-lobby', userId: 'u-demo' })],
    ['a page that goes away', () => void session.leaveOnExit()],
  ])('%s ends the room', async (_name, act) => {
    await session.connectToChannel('c-lobby');
    act();
    expect(room().ended).toBe(true);
  });

  test('a move ends the old room and connects the new one at once', async () => {
    await session.connectToChannel('c-lobby');
    room().events.onConnected();
    await on['voice:user_moved']({
      userId: 'u-demo',
      fromChannelId: 'c-lobby',
      toChannelId: 'c-squad',
    });
    await settle();
    expect(room(0).ended).toBe(true);
    expect(room(1)).toMatchObject({ channelId: 'c-squad', storeConnected: true, ended: false });
    room(1).events.onConnected();
    expect(voice()).toMatchObject({ activeVoiceChannelId: 'c-squad', isMoving: false });
  });
});

describe('leaving', () => {
  beforeEach(async () => {
    await session.connectToChannel('c-lobby');
    voiceServerView.setParticipants('c-lobby', ['u-mira', 'u-demo']);
    server.seen.length = 0;
  });

  test.each([
    ['the channel card', 'card' as const, 1],
    ['the bottom bar', 'bar' as const, 0],
    ['the room', 'room' as const, 0],
  ])('%s leaves: list, request, store (leave tones: %s)', async (_name, control, leaveTones) => {
    const stop = vi.fn();
    useVoiceStore.setState({ isScreenSharing: true, _stopScreenShareFn: stop });
    session.leaveVoice(control);
    await settle();
    expect(stop).toHaveBeenCalledTimes(1);
    expect(server.paths()).toEqual(['DELETE /voice/channels/c-lobby/leave']);
    expect(voiceServerView.participantsOf('c-lobby')).toEqual(['u-mira']);
    expect(voice()).toMatchObject({
      isConnected: false,
      activeVoiceChannelId: null,
      isScreenSharing: false,
    });
    expect(tones.leave).toHaveBeenCalledTimes(leaveTones);
  });

  test('a replaced room reporting its end late changes nothing', () => {
    session.roomDisconnected('c-old');
    expect(voice().isConnected).toBe(true);
  });
});

describe('realtime events', () => {
  beforeEach(async () => {
    await session.connectToChannel('c-lobby');
    server.seen.length = 0;
    tones.join.mockReset();
  });

  test('a join in the own channel adds the user; the own join plays no tone', () => {
    on['voice:user_joined']({ channelId: 'c-lobby', userId: 'u-kai' });
    on['voice:user_joined']({ channelId: 'c-lobby', userId: 'u-demo' });
    on['voice:user_joined']({ channelId: 'c-squad', userId: 'u-zed' });
    expect(voice().participants).toEqual(['u-mira', 'u-demo', 'u-kai']);
    expect(tones.join).toHaveBeenCalledTimes(1);
    expect(voiceServerView.participantsOf('c-squad')).toEqual(['u-zed']);
  });

  test('a kick of the own user resets the store without a leave request', () => {
    on['voice:user_kicked']({ channelId: 'c-lobby', userId: 'u-demo' });
    expect(voice().isConnected).toBe(false);
    expect(server.paths()).toEqual([]);
  });

  test.each([
    ['a kick', { event: 'voice:user_kicked', payload: { channelId: 'c-lobby', userId: 'u-demo' } }],
    [
      'a move',
      {
        event: 'voice:user_moved',
        payload: { userId: 'u-demo', fromChannelId: 'c-lobby', toChannelId: 'c-squad' },
      },
    ],
  ] as const)('%s takes the user out of a merged room', async (_name, { event, payload }) => {
    useVoiceMergeStore
      .getState()
      .setMerged('merged-token', MEDIA_SERVER_URL, 'merge-m-1', 'c-lobby');
    await on[event](payload);
    expect(useVoiceMergeStore.getState().isMerged).toBe(false);
  });

  test('a server mute mutes once; an already muted user stays muted', () => {
    on['voice:user_server_muted']({ userId: 'u-demo' });
    expect(voice().isMuted).toBe(true);
    on['voice:user_server_muted']({ userId: 'u-demo' });
    expect(voice().isMuted).toBe(true);
    on['voice:user_server_muted']({ userId: 'u-mira' });
    expect(voice().isMuted).toBe(true);
  });

  test('a move: a new room without a join request; moving until that room connects', async () => {
    await on['voice:user_moved']({
      userId: 'u-demo',
      fromChannelId: 'c-lobby',
      toChannelId: 'c-squad',
    });
    expect(server.paths()).toEqual([
      'POST /voice/token',
      'GET /voice/channels/c-squad/participants',
    ]);
    expect(voice()).toMatchObject({
      activeVoiceChannelId: 'c-squad',
      livekitUrl: MEDIA_SERVER_URL,
      isConnected: true,
      isMoving: true,
    });
    // The old room's late end report neither leaves nor ends the move.
    session.roomDisconnected('c-lobby');
    session.leaveVoice('room');
    expect(voice()).toMatchObject({ isConnected: true, isMoving: true });
    session.roomConnected('c-squad');
    expect(voice().isMoving).toBe(false);
    expect(tones.join).toHaveBeenCalledTimes(1);
  });

  test('a leave during a slow move leaves at once; the move then ends without a room', async () => {
    useVoiceStore.setState({ isCameraOn: true });
    let answerToken: (outcome: FakeOutcome) => void = () => {};
    server.restore();
    server = fakeApi((request) =>
      request.path === '/voice/token'
        ? new Promise<FakeOutcome>((resolve) => (answerToken = resolve))
        : { status: 200, data: {} },
    );
    const moving = on['voice:user_moved']({
      userId: 'u-demo',
      fromChannelId: 'c-lobby',
      toChannelId: 'c-squad',
    });
    await vi.waitFor(() => expect(server.paths()).toEqual(['POST /voice/token']));
    expect(voice().isMoving).toBe(true);
    session.leaveVoice('view');
    expect(voice()).toMatchObject({
      isConnected: false,
      isMoving: false,
      activeVoiceChannelId: null,
    });
    answerToken({ status: 200, data: TOKEN });
    await moving;
    await settle();
    expect(voice()).toMatchObject({ isConnected: false, isMoving: false, livekitToken: null });
    expect(rooms.started.map((r) => r.channelId)).not.toContain('c-squad');
    expect(server.paths()).toEqual(['POST /voice/token', 'DELETE /voice/channels/c-lobby/leave']);
  });

  test('a move turns the camera flag off: the new room starts without the camera', async () => {
    useVoiceStore.setState({ isCameraOn: true });
    await on['voice:user_moved']({
      userId: 'u-demo',
      fromChannelId: 'c-lobby',
      toChannelId: 'c-squad',
    });
    expect(voice()).toMatchObject({ activeVoiceChannelId: 'c-squad', isCameraOn: false });
  });

  test.each([
    ['a refused token', { status: 500, data: {} }],
    ['no media server', { status: 200, data: { token: '', configured: false } }],
  ])('a move with %s stays on the old channel', async (_name, answer) => {
    answers['POST /voice/token'] = answer;
    await on['voice:user_moved']({
      userId: 'u-demo',
      fromChannelId: 'c-lobby',
      toChannelId: 'c-squad',
    });
    expect(voice()).toMatchObject({
      activeVoiceChannelId: 'c-lobby',
      isConnecting: false,
      isMoving: false,
    });
  });

  test('participant lists replace the channel’s list; junk is dropped', () => {
    on['voice:participants_updated']({ channelId: 'c-squad', participants: ['u-a', 7, 'u-b'] });
    expect(voiceServerView.participantsOf('c-squad')).toEqual(['u-a', 'u-b']);
    on['voice:participants_updated']({ participants: ['u-x'] });
    expect(Object.keys(voiceServerView.allParticipants())).toEqual(['c-squad']);
  });
});

test('sign-out stops a running share first, then clears the move too', () => {
  const stop = vi.fn();
  useVoiceStore.setState({
    isConnected: true,
    isScreenSharing: true,
    _stopScreenShareFn: stop,
    isMoving: true,
  });
  voice().reset();
  expect(stop).toHaveBeenCalledTimes(1);
  expect(voice()).toMatchObject({ isConnected: false, isScreenSharing: false, isMoving: false });
});

describe('a join that outlives its session', () => {
  const finalLeaves: Array<[string, RequestInit | undefined]> = [];
  beforeEach(() => {
    finalLeaves.length = 0;
    vi.stubGlobal('fetch', (url: string, init?: RequestInit) => {
      finalLeaves.push([new URL(url).pathname, init]);
      return Promise.resolve(new Response(null, { status: 204 }));
    });
  });
  afterEach(() => vi.unstubAllGlobals());

  test.each([
    ['its token', 'POST /voice/token', false],
    ['its announcement', 'POST /voice/channels/c-lobby/join', true],
  ])('signing out while %s is asked joins nothing', async (_name, held, owesLeave) => {
    let answer!: (outcome: FakeOutcome) => void;
    answers[held] = new Promise<FakeOutcome>((resolve) => (answer = resolve));
    const joining = session.connectToChannel('c-lobby');
    await vi.waitFor(() => expect(server.paths()).toContain(held));
    session.leaveVoiceOnSignOut({ token: 'ending' });
    // The next account signs in before the old answers arrive.
    useAuthStore.setState({ user: { ...me, id: 'u-next' }, token: 'next' });
    answer({ status: 200, data: held === 'POST /voice/token' ? TOKEN : {} });
    await joining;
    await settle();
    expect(rooms.started.filter((r) => !r.ended)).toEqual([]);
    expect(voice()).toMatchObject({
      isConnected: false,
      isConnecting: false,
      livekitToken: null,
      activeVoiceChannelId: null,
      connectingToChannelId: null,
    });
    // Nothing is announced once the session has ended.
    expect(server.paths()).toEqual(
      owesLeave
        ? [
            'POST /voice/token',
            'POST /voice/channels/c-lobby/join',
            'GET /voice/channels/c-lobby/participants',
          ]
        : ['POST /voice/token'],
    );
    // The leave the server is owed goes out with the ended session's token, kept alive.
    expect(
      finalLeaves.map(([path, init]) => [
        path,
        init?.method,
        (init?.headers as Record<string, string>).Authorization,
      ]),
    ).toEqual(
      owesLeave ? [['/api/v1/voice/channels/c-lobby/leave', 'DELETE', 'Bearer ending']] : [],
    );
  });
});

describe('losing the server', () => {
  test('ends the room of its channel, the share and the camera, with no leave request', async () => {
    await session.connectToChannel('c-lobby');
    const stop = vi.fn();
    useVoiceStore.setState({ isScreenSharing: true, _stopScreenShareFn: stop, isCameraOn: true });
    server.seen.length = 0;
    on['server:member_left']({ serverId: 's-other', userId: 'u-demo' });
    on['server:member_left']({ serverId: 's-1', userId: 'u-mira' });
    expect(voice().isConnected).toBe(true);
    on['server:member_left']({ serverId: 's-1', userId: 'u-demo' });
    await settle();
    expect(stop).toHaveBeenCalledTimes(1);
    expect(rooms.started[0]!.ended).toBe(true);
    expect(voice()).toMatchObject({
      isConnected: false,
      activeVoiceChannelId: null,
      isScreenSharing: false,
      isCameraOn: false,
    });
    expect(server.paths()).toEqual([]);
  });

  test('abandons a join into one of its channels', async () => {
    let answer!: (outcome: FakeOutcome) => void;
    answers['POST /voice/channels/c-lobby/join'] = new Promise<FakeOutcome>(
      (resolve) => (answer = resolve),
    );
    const joining = session.connectToChannel('c-lobby');
    await vi.waitFor(() => expect(server.paths()).toContain('POST /voice/channels/c-lobby/join'));
    on['server:member_left']({ serverId: 's-1', userId: 'u-demo' });
    expect(voice()).toMatchObject({ isConnecting: false, connectingToChannelId: null });
    answer({ status: 200, data: {} });
    await joining;
    expect(rooms.started).toEqual([]);
    expect(voice().isConnected).toBe(false);
  });
});
