import { apiPath } from '../../session/apiPath';
import { useAuthStore } from '../../session/useAuthStore';
import { sendFinalRequest } from '../../voice/finalLeave';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { leaveCallRoom } from './dmCallRoom';

/**
 * Ends the direct call because the app ends: the call room is left and the other side is told
 * with a request kept alive past the page (a ringing call is turned down, any other ended), so
 * nobody is left in a call that counts on. Answers once the server answered or the deadline
 * passed.
 */
export function endCallOnExit(): Promise<void> {
  const { dmCallChannelId, dmCallState, clearDmCall } = useVoiceStore.getState();
  leaveCallRoom();
  if (!dmCallChannelId || !dmCallState) return Promise.resolve();
  const token = useAuthStore.getState().token;
  const sent =
    dmCallState === 'ringing'
      ? sendFinalRequest('POST', apiPath`/voice/dm/${dmCallChannelId}/reject`, token)
      : sendFinalRequest('DELETE', apiPath`/voice/dm/${dmCallChannelId}/end`, token);
  clearDmCall();
  return sent;
}
