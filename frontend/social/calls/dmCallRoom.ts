import type { Room } from 'livekit-client';
import { MEDIA_SERVER_URL } from '../../voice/mediaServer';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { voiceService } from '../../voice/voiceService';
import { openCallRoom, type CallRoomHandle } from './callRoom';

// The one call room of the page. It is joined once per call, when the call is active and a
// token is held, and left when the call is cleared; the conversation view never owns it, so
// leaving the conversation keeps the call.

interface Joined {
  /** The call it belongs to: its DM and token. */
  key: string;
  handle: CallRoomHandle | null;
  connected: boolean;
  left: boolean;
  /** Microphone changes run one after another, each to the latest mute flag. */
  microphone: Promise<unknown>;
}

let joined: Joined | null = null;
let shownRoom: Room | null = null;
const roomListeners = new Set<() => void>();

function showRoom(room: Room | null) {
  if (shownRoom === room) return;
  shownRoom = room;
  for (const listener of roomListeners) listener();
}

/** The call room while one is open, for `useSyncExternalStore`. */
export const currentCallRoom = (): Room | null => shownRoom;

export function subscribeCallRoom(listener: () => void): () => void {
  roomListeners.add(listener);
  return () => {
    roomListeners.delete(listener);
  };
}

const callKey = (dmChannelId: string, token: string) => `${dmChannelId}\n${token}`;

function followMute(attempt: Joined) {
  const { handle } = attempt;
  if (!handle || !attempt.connected || attempt.left) return;
  attempt.microphone = attempt.microphone
    .then(async () => {
      if (attempt.left) return;
      const captured = await handle.setMicrophoneEnabled(!useVoiceStore.getState().isMuted);
      // No microphone: it reads as off (the call bar says why), and unmuting tries again.
      if (!captured && !attempt.left) useVoiceStore.setState({ isMuted: true });
    })
    .catch(() => {
      // A microphone that cannot start leaves the call running: the other side still talks.
    });
}

/** Leaves the call room if one is joined; the call state is not touched. */
export function leaveCallRoom(): void {
  const attempt = joined;
  if (!attempt) return;
  joined = null;
  attempt.left = true;
  showRoom(null);
  attempt.handle?.leave().catch(() => {});
}

/** The room ended by itself: the other side is told, then the call is cleared. */
function dropped(attempt: Joined) {
  if (attempt.left || joined !== attempt) return;
  leaveCallRoom();
  const voice = useVoiceStore.getState();
  if (voice.dmCallChannelId) voiceService.endDmCall(voice.dmCallChannelId).catch(() => {});
  voice.clearDmCall();
}

async function join(dmChannelId: string, token: string) {
  const attempt: Joined = {
    key: callKey(dmChannelId, token),
    handle: null,
    connected: false,
    left: false,
    microphone: Promise.resolve(),
  };
  joined = attempt;
  try {
    const handle = await openCallRoom({ onDisconnected: () => dropped(attempt) });
    if (attempt.left) {
      await handle.leave();
      return;
    }
    attempt.handle = handle;
    showRoom(handle.room);
    // The microphone is captured while the room connects, and goes out as soon as it is up.
    if (!useVoiceStore.getState().isMuted) handle.prepareMicrophone();
    await handle.connect(MEDIA_SERVER_URL, token);
  } catch {
    dropped(attempt);
    return;
  }
  if (attempt.left) return;
  attempt.connected = true;
  const voice = useVoiceStore.getState();
  if (!voice.isMuted) followMute(attempt);
  voice.setDmCallConnectedAt(Date.now());
}

function sync() {
  const { dmCallState, dmCallChannelId, dmCallToken } = useVoiceStore.getState();
  if (!dmCallState || !dmCallChannelId) {
    leaveCallRoom();
    return;
  }
  if (dmCallState !== 'active' || !dmCallToken) return;
  const key = callKey(dmCallChannelId, dmCallToken);
  if (joined?.key === key) return;
  leaveCallRoom();
  void join(dmCallChannelId, dmCallToken);
}

/**
 * Starts following the call state (the main layout does this once); answers the stop, which
 * also leaves a joined room.
 */
export function startCallRoomOwner(): () => void {
  sync();
  const unsubscribe = useVoiceStore.subscribe((state, previous) => {
    sync();
    if (state.isMuted !== previous.isMuted && joined) followMute(joined);
  });
  return () => {
    unsubscribe();
    leaveCallRoom();
  };
}

// No call room or open microphone outlives the account.
