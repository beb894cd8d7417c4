import { text } from '../../realtime/payload';
import { useVoiceStore } from '../../voice/useVoiceStore';

const field = (payload: unknown, key: string) =>
  text((payload as Record<string, unknown> | null)?.[key]);

/** The DM of the call held now, when the event names it. */
function heldCallNamed(payload: unknown): string | undefined {
  const { dmCallState, dmCallChannelId } = useVoiceStore.getState();
  const named = field(payload, 'dmChannelId');
  return dmCallState !== null && named === dmCallChannelId ? named : undefined;
}

/** The direct-call events; each acts only on the call it names. */
export const dmCallSocketHandlers = {
  // A call while another is held (outgoing, ringing or running) is not taken: it rings nowhere.
  'dm:call_start': (payload: unknown) => {
    const dmChannelId = field(payload, 'dmChannelId');
    const callerId = field(payload, 'callerId');
    const voice = useVoiceStore.getState();
    if (!dmChannelId || !callerId || voice.dmCallState !== null) return;
    voice.setDmCall(dmChannelId, 'ringing', callerId);
  },
  'dm:call_accept': (payload: unknown) => {
    const dmChannelId = heldCallNamed(payload);
    if (!dmChannelId) return;
    const voice = useVoiceStore.getState();
    voice.setDmCall(dmChannelId, 'active', voice.dmCallerId);
  },
  'dm:call_reject': (payload: unknown) => {
    if (heldCallNamed(payload)) useVoiceStore.getState().clearDmCall();
  },
  'dm:call_end': (payload: unknown) => {
    if (heldCallNamed(payload)) useVoiceStore.getState().clearDmCall();
  },
};

/** Whether a direct call is held: no incoming-call notification then. */
export const isDirectCallActive = () => useVoiceStore.getState().dmCallState !== null;
