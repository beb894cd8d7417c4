import type { Room } from 'livekit-client';

/** What the call room reports on its own. */
export interface CallRoomEvents {
  /** The room ended without our leaving it: the media server dropped it, or the network did. */
  onDisconnected: () => void;
}

/** One media room of a direct call: the microphone out, every remote microphone played. */
export interface CallRoomHandle {
  /** The media library's room, for views that read it. */
  readonly room: Room;
  connect: (url: string, token: string) => Promise<void>;
  /**
   * Captures the chosen microphone ahead (while the room connects), so that enabling it once the
   * room is up publishes at once; a capture that fails is tried again when it is enabled.
   */
  prepareMicrophone: () => void;
  /** Answers false when the microphone should go on and could not be captured. */
  setMicrophoneEnabled: (enabled: boolean) => Promise<boolean>;
  /** Leaves the room; no `onDisconnected` follows. */
  leave: () => Promise<void>;
}

export type OpenCallRoom = (events: CallRoomEvents) => CallRoomHandle | Promise<CallRoomHandle>;

// The media library loads with the first call, not with the page: the call's first request
// starts loading it (`preloadCallRoom`), so the room does not wait for it after the answer.
const loadCallRoom = () => import('./livekitCallRoom');

export function preloadCallRoom(): void {
  loadCallRoom().catch(() => {
    // The room's own open reports a code that cannot load.
  });
}

export const openCallRoom: OpenCallRoom = async (events) =>
  (await loadCallRoom()).openLivekitCallRoom(events);
