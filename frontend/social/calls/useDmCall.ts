import { useSyncExternalStore } from 'react';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { acceptCall, endCall, rejectCall, startCall, toggleMute } from './dmCallActions';
import { currentCallRoom, subscribeCallRoom } from './dmCallRoom';

const actions = { startCall, acceptCall, rejectCall, endCall, toggleMute };

/**
 * The direct call and its controls. Every user of it acts on the one call room of the page,
 * which the main layout's owner holds.
 */
export function useDmCall() {
  const dmCallChannelId = useVoiceStore((s) => s.dmCallChannelId);
  const dmCallState = useVoiceStore((s) => s.dmCallState);
  const room = useSyncExternalStore(subscribeCallRoom, currentCallRoom);
  return { dmCallChannelId, dmCallState, ...actions, room };
}
