import type * as RoomSession from './VoiceRoomSession';

type RoomSessionModule = typeof RoomSession;

let loading: Promise<RoomSessionModule> | null = null;

/**
 * The media-room library and the voice view, a file of their own. A join starts loading them
 * with its first request, so that the first join does not wait for them after its answers.
 */
export function loadVoiceRoomSession(): Promise<RoomSessionModule> {
  loading ??= import('./VoiceRoomSession').catch((error: unknown) => {
    // A failed load is tried again by the next caller.
    loading = null;
    throw error;
  });
  return loading;
}
