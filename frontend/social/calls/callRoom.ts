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
  setMicrophoneEnabled: (enabled: boolean) => Promise<unknown>;
  /** Leaves the room; no `onDisconnected` follows. */
  leave: () => Promise<void>;
}

export type OpenCallRoom = (events: CallRoomEvents) => CallRoomHandle | Promise<CallRoomHandle>;

// The media library loads with the first call, not with the page.
export const openCallRoom: OpenCallRoom = async (events) =>
  (await import('./livekitCallRoom')).openLivekitCallRoom(events);
