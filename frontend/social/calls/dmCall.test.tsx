import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { dispatchSocketEvent } from '../../realtime/socketHandlers';
import { useNotificationStore } from '../../realtime/useNotificationStore';
import { resetUserStores } from '../../session/resetRegistry';
import { fakeApi } from '../../session/testAdapter';
import { useAuthStore } from '../../session/useAuthStore';
import { MEDIA_SERVER_URL } from '../../voice/mediaServer';
import { composeApp } from '../../shell/composition';
import { useVoiceStore, type DmCallState } from '../../voice/useVoiceStore';
import { IncomingCallOverlay } from '../IncomingCallOverlay';
import { acceptCall, CALLER_TIMEOUT_MS, endCall, startCall } from './dmCallActions';
import { DmCallRoomOwner } from './DmCallRoomOwner';
import { isDirectCallActive } from './dmCallSocketHandlers';
import { fakeCallRooms } from './testRooms';
import { useDmCall } from './useDmCall';

vi.mock('./livekitCallRoom', () => import('./testRooms').then((m) => m.fakeLivekitCallRoom));

composeApp();

const TOKEN = { token: 'call-token', url: 'wss://elsewhere.invalid', configured: true };
type Answer = { status: number; data?: unknown } | 'network';

let answers: Record<string, Answer>;
let server: ReturnType<typeof fakeApi>;
let rooms: ReturnType<typeof fakeCallRooms>;

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: false });
  answers = {};
  server = fakeApi((request) => {
    const key = `${request.method} ${request.path}`;
    return (
      answers[key] ?? {
        status: 200,
        data: key.endsWith('/call') || key.endsWith('/accept') ? TOKEN : {},
      }
    );
  });
  rooms = fakeCallRooms();
  useAuthStore.setState({
    user: { id: 'u-demo', username: 'demo' },
    isAuthenticated: true,
  } as never);
  useVoiceStore.getState().reset();
  useNotificationStore.getState().reset();
});
afterEach(() => {
  rooms.restore();
  server.restore();
  vi.useRealTimers();
});

const voice = () => useVoiceStore.getState();
const callOf = () => {
  const { dmCallChannelId, dmCallState, dmCallerId } = voice();
  return { dmCallChannelId, dmCallState, dmCallerId };
};
/** Lets answered requests and the room's steps run. */
const settle = () => act(() => vi.advanceTimersByTimeAsync(0));
/** The first call room opened. */
const firstRoom = () => {
  const room = rooms.rooms[0];
  if (!room) throw new Error('no call room was opened');
  return room;
};
const requests = (suffix: string) => server.paths().filter((p) => p.endsWith(suffix));

function hold(dmChannelId: string, state: DmCallState, callerId: string | null) {
  voice().setDmCall(dmChannelId, state, callerId);
}

describe('events against the call held', () => {
  const start = { dmChannelId: 'dm-2', callerId: 'u-kai' };
  test.each([
    ['call_start while calling', 'calling', null, 'dm:call_start', start, 'unchanged'],
    ['call_start while ringing', 'ringing', 'u-mira', 'dm:call_start', start, 'unchanged'],
    ['call_start while active', 'active', 'u-mira', 'dm:call_start', start, 'unchanged'],
    [
      'call_end for another DM',
      'active',
      null,
      'dm:call_end',
      { dmChannelId: 'dm-2' },
      'unchanged',
    ],
    [
      'call_reject for another DM',
      'calling',
      null,
      'dm:call_reject',
      { dmChannelId: 'dm-2' },
      'unchanged',
    ],
    [
      'call_accept for another DM',
      'calling',
      null,
      'dm:call_accept',
      { dmChannelId: 'dm-2' },
      'unchanged',
    ],
    [
      'call_accept while the call still rings here (another member of the group answered)',
      'ringing',
      'u-mira',
      'dm:call_accept',
      { dmChannelId: 'dm-1' },
      'unchanged',
    ],
    [
      'call_accept while in the call (a member joined)',
      'active',
      'u-mira',
      'dm:call_accept',
      { dmChannelId: 'dm-1' },
      'unchanged',
    ],
    [
      'call_accept for the own call',
      'calling',
      null,
      'dm:call_accept',
      { dmChannelId: 'dm-1' },
      'active',
    ],
    [
      'call_end for the call',
      'active',
      'u-mira',
      'dm:call_end',
      { dmChannelId: 'dm-1' },
      'cleared',
    ],
    [
      'call_reject for the call',
      'calling',
      null,
      'dm:call_reject',
      { dmChannelId: 'dm-1' },
      'cleared',
    ],
  ] as const)('%s', (_name, state, callerId, event, payload, outcome) => {
    hold('dm-1', state, callerId);
    dispatchSocketEvent(event, payload);
    const expected = {
      unchanged: { dmCallChannelId: 'dm-1', dmCallState: state, dmCallerId: callerId },
      active: { dmCallChannelId: 'dm-1', dmCallState: 'active', dmCallerId: callerId },
      cleared: { dmCallChannelId: null, dmCallState: null, dmCallerId: null },
    }[outcome];
    expect(callOf()).toEqual(expected);
    expect(useNotificationStore.getState().notifications).toEqual([]);
  });

  test('with no call held a start rings and raises the notification', () => {
    expect(isDirectCallActive()).toBe(false);
    dispatchSocketEvent('dm:call_start', start);
    expect(callOf()).toEqual({
      dmCallChannelId: 'dm-2',
      dmCallState: 'ringing',
      dmCallerId: 'u-kai',
    });
    expect(isDirectCallActive()).toBe(true);
    expect(useNotificationStore.getState().notifications).toHaveLength(1);
  });
});

/** Several users of the hook at once, and the one owner of the room. */
function Users() {
  const a = useDmCall();
  const b = useDmCall();
  return <span data-testid="room">{a.room === b.room && a.room ? 'room' : 'none'}</span>;
}
const mountCallArea = () =>
  render(
    <>
      <DmCallRoomOwner />
      <IncomingCallOverlay />
      <Users />
      <Users />
    </>,
  );

describe('the call room', () => {
  test('ringing 30 s unanswered sends one reject and takes the overlay away', async () => {
    mountCallArea();
    act(() => dispatchSocketEvent('dm:call_start', { dmChannelId: 'dm-1', callerId: 'u-mira' }));
    expect(screen.getByRole('alertdialog', { name: 'Incoming Call' })).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(29_999));
    expect(requests('/reject')).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(requests('/reject')).toEqual(['POST /voice/dm/dm-1/reject']);
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(callOf().dmCallState).toBeNull();
  });

  test('an outgoing call unanswered for 35 s ends itself once', async () => {
    mountCallArea();
    await act(() => startCall('dm-1'));
    await act(() => vi.advanceTimersByTimeAsync(CALLER_TIMEOUT_MS - 1));
    expect(callOf().dmCallState).toBe('calling');
    await act(() => vi.advanceTimersByTimeAsync(1));
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(requests('/end')).toEqual(['DELETE /voice/dm/dm-1/end']);
    expect(callOf().dmCallState).toBeNull();
  });

  test('an answered call is not ended by the caller’s time-out', async () => {
    mountCallArea();
    await act(() => startCall('dm-1'));
    act(() => dispatchSocketEvent('dm:call_accept', { dmChannelId: 'dm-1' }));
    await act(() => vi.advanceTimersByTimeAsync(CALLER_TIMEOUT_MS * 2));
    expect(requests('/end')).toEqual([]);
    expect(callOf().dmCallState).toBe('active');
  });

  test('one connect per call, to the configured media server, however many users', async () => {
    mountCallArea();
    await act(() => startCall('dm-1'));
    expect(rooms.rooms).toHaveLength(0);
    act(() => dispatchSocketEvent('dm:call_accept', { dmChannelId: 'dm-1' }));
    await settle();
    expect(rooms.rooms).toHaveLength(1);
    expect(firstRoom().connects).toEqual([[MEDIA_SERVER_URL, 'call-token']]);
    expect(firstRoom().microphone).toEqual([true]);
    expect(voice().dmCallConnectedAt).not.toBeNull();
    expect(screen.getAllByTestId('room').map((e) => e.textContent)).toEqual(['room', 'room']);

    await act(() => endCall());
    expect(firstRoom().left).toBe(1);
    expect(screen.getAllByTestId('room').map((e) => e.textContent)).toEqual(['none', 'none']);
  });

  test.each([
    ['unmuted', false, ['prepare', 'connect', 'connected', 'microphone'], [true]],
    ['muted', true, ['connect', 'connected'], []],
  ])(
    'accepting %s: the microphone is captured while the room connects and goes out once it is up',
    async (_name, muted, steps, microphone) => {
      rooms.restore();
      rooms = fakeCallRooms({ holdConnect: true });
      mountCallArea();
      useVoiceStore.setState({ isMuted: muted });
      hold('dm-1', 'ringing', 'u-mira');
      await act(() => acceptCall('dm-1'));
      await settle();
      expect(firstRoom().steps).toEqual(steps.slice(0, steps.indexOf('connect') + 1));
      firstRoom().finishConnect();
      await settle();
      await settle();
      expect(firstRoom().steps).toEqual(steps);
      expect(firstRoom().microphone).toEqual(microphone);
    },
  );

  test('muted before the room connects: the microphone stays off, then follows the flag', async () => {
    rooms.restore();
    rooms = fakeCallRooms({ holdConnect: true });
    mountCallArea();
    hold('dm-1', 'ringing', 'u-mira');
    await act(() => acceptCall('dm-1'));
    expect(rooms.rooms).toHaveLength(1);
    act(() => voice().toggleMute());
    firstRoom().finishConnect();
    await settle();
    expect(voice().dmCallConnectedAt).not.toBeNull();
    expect(firstRoom().microphone).toEqual([]);
    act(() => voice().toggleMute());
    await settle();
    expect(firstRoom().microphone).toEqual([true]);
  });

  test('a microphone that cannot be captured reads as off, and unmuting tries it again', async () => {
    rooms.restore();
    rooms = fakeCallRooms({ microphoneFails: true });
    mountCallArea();
    hold('dm-1', 'ringing', 'u-mira');
    await act(() => acceptCall('dm-1'));
    await settle();
    await settle();
    expect(firstRoom().microphone).toEqual([true, false]);
    expect(voice().isMuted).toBe(true);
    expect(callOf().dmCallState).toBe('active');

    firstRoom().microphoneFails = false;
    act(() => voice().toggleMute());
    await settle();
    expect(firstRoom().microphone).toEqual([true, false, true]);
    expect(voice().isMuted).toBe(false);
  });

  test('a room that drops by itself sends one end and clears the call', async () => {
    mountCallArea();
    hold('dm-1', 'ringing', 'u-mira');
    await act(() => acceptCall('dm-1'));
    await settle();
    act(() => firstRoom().drop());
    await settle();
    expect(requests('/end')).toEqual(['DELETE /voice/dm/dm-1/end']);
    expect(callOf().dmCallState).toBeNull();
    expect(rooms.rooms).toHaveLength(1);
  });

  test('calling out while another call rings turns that one down first', async () => {
    mountCallArea();
    hold('dm-9', 'ringing', 'u-kai');
    await act(() => startCall('dm-1'));
    expect(server.paths()).toEqual(['POST /voice/dm/dm-9/reject', 'POST /voice/dm/dm-1/call']);
    expect(callOf()).toEqual({ dmCallChannelId: 'dm-1', dmCallState: 'calling', dmCallerId: null });
  });

  test.each([
    ['fails', { status: 500 }],
    ['answers no token', { status: 200, data: { ...TOKEN, token: '' } }],
    ['answers no media server', { status: 200, data: { ...TOKEN, configured: false } }],
  ] as const)('an accept that %s tells the caller and clears the call', async (_name, answer) => {
    answers['POST /voice/dm/dm-1/accept'] = answer;
    mountCallArea();
    hold('dm-1', 'ringing', 'u-mira');
    await act(() => acceptCall('dm-1'));
    await settle();
    expect(server.paths()).toEqual(['POST /voice/dm/dm-1/accept', 'POST /voice/dm/dm-1/reject']);
    expect(callOf().dmCallState).toBeNull();
    expect(rooms.rooms).toHaveLength(0);
  });

  test.each([
    ['fails', 'network'],
    ['answers no token', { status: 200, data: { ...TOKEN, token: '' } }],
    ['answers no media server', { status: 200, data: { configured: false } }],
  ] as const)('a call whose request %s clears quietly', async (_name, answer) => {
    answers['POST /voice/dm/dm-1/call'] = answer;
    mountCallArea();
    await act(() => startCall('dm-1'));
    expect(callOf().dmCallState).toBeNull();
    expect(server.paths()).toEqual(['POST /voice/dm/dm-1/call']);
  });

  test('signing out leaves the call room and clears the call', async () => {
    mountCallArea();
    hold('dm-1', 'ringing', 'u-mira');
    await act(() => acceptCall('dm-1'));
    await settle();
    act(() => resetUserStores());
    expect(firstRoom().left).toBe(1);
    expect(callOf()).toEqual({ dmCallChannelId: null, dmCallState: null, dmCallerId: null });
    expect(voice().dmCallToken).toBeNull();
  });

  test('in a group: another member answers while the call rings here; it rings on, and answering joins', async () => {
    mountCallArea();
    act(() => dispatchSocketEvent('dm:call_start', { dmChannelId: 'dm-1', callerId: 'u-mira' }));
    act(() => dispatchSocketEvent('dm:call_accept', { dmChannelId: 'dm-1' }));
    await settle();
    expect(callOf().dmCallState).toBe('ringing');
    expect(rooms.rooms).toHaveLength(0);
    await act(() => acceptCall('dm-1'));
    await settle();
    expect(requests('/accept')).toEqual(['POST /voice/dm/dm-1/accept']);
    expect(rooms.rooms).toHaveLength(1);
    expect(firstRoom().connects).toEqual([[MEDIA_SERVER_URL, 'call-token']]);
    expect(voice().dmCallConnectedAt).not.toBeNull();
  });

  test('calling a DM whose call runs joins it at once', async () => {
    answers['POST /voice/dm/dm-1/call'] = { status: 200, data: { ...TOKEN, running: true } };
    mountCallArea();
    await act(() => startCall('dm-1'));
    await settle();
    expect(callOf()).toEqual({ dmCallChannelId: 'dm-1', dmCallState: 'active', dmCallerId: null });
    expect(rooms.rooms).toHaveLength(1);
    expect(firstRoom().connects).toEqual([[MEDIA_SERVER_URL, 'call-token']]);
    await act(() => vi.advanceTimersByTimeAsync(CALLER_TIMEOUT_MS * 2));
    expect(requests('/end')).toEqual([]);
  });

  test('calling the DM that rings answers it', async () => {
    mountCallArea();
    hold('dm-1', 'ringing', 'u-mira');
    await act(() => startCall('dm-1'));
    await settle();
    expect(server.paths()).toEqual(['POST /voice/dm/dm-1/accept']);
    expect(callOf()).toEqual({
      dmCallChannelId: 'dm-1',
      dmCallState: 'active',
      dmCallerId: 'u-mira',
    });
  });
});
