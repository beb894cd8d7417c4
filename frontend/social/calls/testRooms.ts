import type { Room } from 'livekit-client';
import { vi } from 'vitest';
import type { CallRoomEvents, CallRoomHandle } from './callRoom';

/** A call room that records what the call did with it; `drop` ends it from the far side. */
export interface FakeCallRoom extends CallRoomHandle {
  connects: Array<[string, string]>;
  microphone: boolean[];
  /** What happened to the room, in order: "prepare", "connect", "connected", "microphone". */
  steps: string[];
  left: number;
  /** While set, turning the microphone on fails as with no microphone. */
  microphoneFails: boolean;
  drop: () => void;
  /** Lets a held connect finish (see `holdConnect`). */
  finishConnect: () => void;
}

type Opener = (events: CallRoomEvents) => CallRoomHandle;

const noRooms: Opener = () => {
  throw new Error('no fake call rooms in place');
};
let opener = noRooms;

/**
 * The media library's call-room module as a test sees it, for
 * `vi.mock('./livekitCallRoom', () => import('./testRooms').then((m) => m.fakeLivekitCallRoom))`.
 */
export const fakeLivekitCallRoom = {
  openLivekitCallRoom: (events: CallRoomEvents) => opener(events),
};

/**
 * Puts fake call rooms in place of the media library; `holdConnect` keeps each connect waiting,
 * `microphoneFails` starts them with no microphone to capture.
 */
export function fakeCallRooms({ holdConnect = false, microphoneFails = false } = {}) {
  const rooms: FakeCallRoom[] = [];
  const open: Opener = (events) => {
    let finish = () => {};
    const held = new Promise<void>((resolve) => {
      finish = resolve;
    });
    const room: FakeCallRoom = {
      room: { name: `fake-${rooms.length}` } as unknown as Room,
      connects: [],
      microphone: [],
      steps: [],
      left: 0,
      microphoneFails,
      connect: vi.fn(async (url: string, token: string) => {
        room.connects.push([url, token]);
        room.steps.push('connect');
        if (holdConnect) await held;
        room.steps.push('connected');
      }),
      prepareMicrophone: () => {
        room.steps.push('prepare');
      },
      setMicrophoneEnabled: (enabled: boolean) => {
        room.microphone.push(enabled);
        room.steps.push('microphone');
        return Promise.resolve(!(enabled && room.microphoneFails));
      },
      leave: () => {
        room.left += 1;
        return Promise.resolve();
      },
      drop: () => events.onDisconnected(),
      finishConnect: () => finish(),
    };
    rooms.push(room);
    return room;
  };
  opener = open;
  const restore = () => {
    if (opener === open) opener = noRooms;
  };
  return { rooms, restore };
}
