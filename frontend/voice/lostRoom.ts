import { isHostRuntime } from '../shell/host/host';
import { useVoiceStore } from './useVoiceStore';

/**
 * The room this page is in, kept in the tab's session storage while it is connected, so that a
 * page that ended without leaving (its process was killed, it crashed) is known when the page
 * comes back: the room was left, the server is told, and the user can join again.
 */
export const LOST_ROOM_KEY = 'brivan_voice_room';

export interface LostRoom {
  userId: string;
  channelId: string;
  channelName: string | null;
  serverId: string | null;
}

const storage = (): Storage | null => {
  try {
    return typeof sessionStorage === 'undefined' ? null : sessionStorage;
  } catch {
    return null;
  }
};

function write(room: LostRoom | null): void {
  try {
    if (room) storage()?.setItem(LOST_ROOM_KEY, JSON.stringify(room));
    else storage()?.removeItem(LOST_ROOM_KEY);
  } catch {
    // Without session storage a lost room is simply not told.
  }
}

function read(): LostRoom | null {
  try {
    const value: unknown = JSON.parse(storage()?.getItem(LOST_ROOM_KEY) ?? 'null');
    if (!value || typeof value !== 'object') return null;
    const { userId, channelId, channelName, serverId } = value as Record<string, unknown>;
    if (typeof userId !== 'string' || typeof channelId !== 'string') return null;
    return {
      userId,
      channelId,
      channelName: typeof channelName === 'string' ? channelName : null,
      serverId: typeof serverId === 'string' ? serverId : null,
    };
  } catch {
    return null;
  }
}

/**
 * Keeps the mark in step with the voice store: written while connected to a room, removed once
 * the page is in none (every leave, a kick, a sign-out). Answers the stop.
 */
export function keepLostRoomMark(ownId: () => string | undefined): () => void {
  let written = '';
  return useVoiceStore.subscribe((state) => {
    const userId = ownId();
    const room =
      state.isConnected && state.activeVoiceChannelId && userId
        ? {
            userId,
            channelId: state.activeVoiceChannelId,
            channelName: state.activeVoiceChannelName,
            serverId: state.activeVoiceServerId,
          }
        : null;
    const text = room ? JSON.stringify(room) : '';
    if (text === written) return;
    written = text;
    write(room);
  });
}

/**
 * A page load that follows the end of a page of this tab: the host's reload after its page
 * ended, or a reload in a browser (a duplicated tab copies the storage too, but loads anew).
 */
function followsLostPage(): boolean {
  if (isHostRuntime) return true;
  try {
    const [entry] = performance.getEntriesByType('navigation') as PerformanceNavigationTiming[];
    return entry?.type === 'reload';
  } catch {
    return false;
  }
}

/**
 * The room that the last page of this tab was in when it ended without leaving, for this user;
 * taken once (the mark is removed). Null when there is none, or the page is in a room again.
 */
export function takeLostRoom(userId: string): LostRoom | null {
  const room = read();
  if (!room) return null;
  const voice = useVoiceStore.getState();
  if (voice.isConnected || voice.isConnecting) return null;
  write(null);
  return room.userId === userId && followsLostPage() ? room : null;
}
