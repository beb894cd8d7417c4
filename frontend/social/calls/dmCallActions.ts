import { useVoiceStore } from '../../voice/useVoiceStore';
import type { DmCallToken, VoiceToken } from '../../voice/types';
import { voiceService } from '../../voice/voiceService';
import { preloadCallRoom } from './callRoom';
import { leaveCallRoom } from './dmCallRoom';

/** How long an outgoing call waits for an answer: past the callee's own 30 s of ringing. */
export const CALLER_TIMEOUT_MS = 35_000;

const voice = () => useVoiceStore.getState();
const ignore = () => {};

/** True while the held call is this DM's and in one of the states. */
const holds = (dmChannelId: string, ...states: string[]) => {
  const { dmCallChannelId, dmCallState } = voice();
  return dmCallChannelId === dmChannelId && dmCallState !== null && states.includes(dmCallState);
};

const usable = (answer: VoiceToken | null | undefined): answer is VoiceToken =>
  !!answer && answer.configured === true && typeof answer.token === 'string' && answer.token !== '';

/** An outgoing call that nobody answers ends by itself; the timer goes with the waiting. */
function endWhenUnanswered(dmChannelId: string) {
  const timer = setTimeout(() => {
    if (holds(dmChannelId, 'calling')) void endCall();
  }, CALLER_TIMEOUT_MS);
  const stop = useVoiceStore.subscribe(() => {
    if (holds(dmChannelId, 'calling')) return;
    clearTimeout(timer);
    stop();
  });
}

/**
 * Calls a DM, or joins its call when one is already running (a group's call that the user turned
 * down or left); a ringing incoming call of another DM is turned down first, so its caller is not
 * left waiting.
 */
export async function startCall(dmChannelId: string): Promise<void> {
  const held = voice();
  if (held.dmCallState === 'calling' || held.dmCallState === 'active') return;
  // Calling the DM that rings is answering it.
  if (holds(dmChannelId, 'ringing')) return acceptCall(dmChannelId);
  if (held.dmCallState === 'ringing' && held.dmCallChannelId) {
    voiceService.rejectDmCall(held.dmCallChannelId).catch(ignore);
  }
  held.setDmCall(dmChannelId, 'calling', null);
  endWhenUnanswered(dmChannelId);
  preloadCallRoom();
  let answer: DmCallToken | null = null;
  try {
    answer = await voiceService.startDmCall(dmChannelId);
  } catch {
    answer = null;
  }
  // The call may have ended (or been answered) while the request ran.
  if (!holds(dmChannelId, 'calling', 'active')) return;
  if (!usable(answer)) {
    voice().clearDmCall();
    return;
  }
  if (answer.running) voice().setDmCall(dmChannelId, 'active', null);
  voice().setDmCallToken(answer.token, answer.url ?? null);
}

/** Takes the incoming call of a DM; a failure turns it down, so the caller is released. */
export async function acceptCall(dmChannelId: string): Promise<void> {
  if (!holds(dmChannelId, 'ringing')) return;
  const held = voice();
  held.setDmCall(dmChannelId, 'active', held.dmCallerId);
  preloadCallRoom();
  let answer: VoiceToken | null = null;
  try {
    answer = await voiceService.acceptDmCall(dmChannelId);
  } catch {
    answer = null;
  }
  if (!holds(dmChannelId, 'active')) return;
  if (usable(answer)) {
    voice().setDmCallToken(answer.token, answer.url ?? null);
    return;
  }
  voiceService.rejectDmCall(dmChannelId).catch(ignore);
  voice().clearDmCall();
}

/** Turns an incoming call down; the call is cleared whatever the server answers. */
export function rejectCall(dmChannelId: string): Promise<void> {
  const request = voiceService.rejectDmCall(dmChannelId).then(ignore, ignore);
  if (voice().dmCallChannelId === dmChannelId) voice().clearDmCall();
  return request;
}

/** Hangs up (or stops calling): leaves the room, tells the server, clears the call. */
export function endCall(): Promise<void> {
  leaveCallRoom();
  const { dmCallChannelId } = voice();
  const request = dmCallChannelId
    ? voiceService.endDmCall(dmCallChannelId).then(ignore, ignore)
    : Promise.resolve();
  voice().clearDmCall();
  return request;
}

/** Mutes or unmutes; a joined call room follows at once. */
export const toggleMute = (): void => voice().toggleMute();
