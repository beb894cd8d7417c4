import type * as RoomSession from './VoiceRoomSession';
import type * as ChannelRoom from './channelRoom';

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

export type ChannelRoomModule = typeof ChannelRoom;

let loadingStart: Promise<ChannelRoomModule> | null = null;
let loadedStart: ChannelRoomModule | null = null;

/** The part of the room's code that starts a channel's room from the join, before its views. */
export function loadChannelRoom(): Promise<ChannelRoomModule> {
  loadingStart ??= import('./channelRoom').then(
    (module) => (loadedStart = module),
    (error: unknown) => {
      loadingStart = null;
      throw error;
    },
  );
  return loadingStart;
}

/** That code once loaded, for what must act at once (a leave); null before. */
export const loadedChannelRoom = (): ChannelRoomModule | null => loadedStart;
