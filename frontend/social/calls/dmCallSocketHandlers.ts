import { provideRealtimeLinks } from '../../realtime/links';
import { registerSocketHandlers } from '../../realtime/socketHandlers';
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
  'dm:call_accept': onChecked('dm:call_accept', callEventSchema, (payload) => {
    const dmChannelId = heldCallNamed(payload);
    if (!dmChannelId) return;
    const voice = useVoiceStore.getState();
    voice.setDmCall(dmChannelId, 'active', voice.dmCallerId);
  }),
  'dm:call_reject': onChecked('dm:call_reject', callEventSchema, (payload) => {
    if (heldCallNamed(payload)) useVoiceStore.getState().clearDmCall();
  }),
  'dm:call_end': onChecked('dm:call_end', callEventSchema, (payload) => {
    if (heldCallNamed(payload)) useVoiceStore.getState().clearDmCall();
  }),
};

registerSocketHandlers('dmCalls', dmCallSocketHandlers);

// No incoming-call notification while any call is held.
provideRealtimeLinks({ isDirectCallActive: () => useVoiceStore.getState().dmCallState !== null });
