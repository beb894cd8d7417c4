import { onChecked } from '../../shell/records/check';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { callEventSchema, callStartEventSchema } from '../records';

/** The DM of the call held now, when the event names it. */
function heldCallNamed({ dmChannelId }: { dmChannelId: string }): string | undefined {
  const { dmCallState, dmCallChannelId } = useVoiceStore.getState();
  return dmCallState !== null && dmChannelId === dmCallChannelId ? dmChannelId : undefined;
}

/** The direct-call events; each acts only on the call it names. */
export const dmCallSocketHandlers = {
  // A call while another is held (outgoing, ringing or running) is not taken: it rings nowhere.
  'dm:call_start': onChecked('dm:call_start', callStartEventSchema, ({ dmChannelId, callerId }) => {
    const voice = useVoiceStore.getState();
    if (voice.dmCallState === null) voice.setDmCall(dmChannelId, 'ringing', callerId);
  }),
  // Someone took the call: the user's own outgoing call is answered. A member who is still
  // being rung (a group's call) keeps ringing; their own answer is theirs to give.
  'dm:call_accept': onChecked('dm:call_accept', callEventSchema, (payload) => {
    const dmChannelId = heldCallNamed(payload);
    const voice = useVoiceStore.getState();
    if (!dmChannelId || voice.dmCallState !== 'calling') return;
    voice.setDmCall(dmChannelId, 'active', voice.dmCallerId);
  }),
  'dm:call_reject': onChecked('dm:call_reject', callEventSchema, (payload) => {
    if (heldCallNamed(payload)) useVoiceStore.getState().clearDmCall();
  }),
  'dm:call_end': onChecked('dm:call_end', callEventSchema, (payload) => {
    if (heldCallNamed(payload)) useVoiceStore.getState().clearDmCall();
  }),
};

/** Whether a direct call is held: no incoming-call notification then. */
export const isDirectCallActive = () => useVoiceStore.getState().dmCallState !== null;
