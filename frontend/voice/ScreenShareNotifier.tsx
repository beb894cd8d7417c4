import { useEffect, useRef } from 'react';
import { playScreenShareSound } from '../realtime/sounds';
import { toast } from '../shell/feedback/useToastStore';
import { getActiveRoom } from './room/activeRoom';
import { roomName } from './room/names';
import { useVoiceStore } from './useVoiceStore';

/** The share under `name` is the own one: the user shares and the room names them so. */
function isOwnShare(name: string): boolean {
  if (!useVoiceStore.getState().isScreenSharing) return false;
  const local = getActiveRoom()?.localParticipant;
  return !local || roomName(local) === name;
}

/** A sound and a toast when someone else in the room starts sharing their screen. */
export function ScreenShareNotifier() {
  const sharer = useVoiceStore((s) => s.screenSharerName);
  const connected = useVoiceStore((s) => s.isConnected);
  const last = useRef<string | null>(null);

  useEffect(() => {
    const previous = last.current;
    last.current = sharer;
    if (previous !== null || sharer === null || !connected) return;
    if (isOwnShare(sharer)) return;
    playScreenShareSound();
    toast.info(`${sharer} ekran paylaşıyor`);
  }, [sharer, connected]);
  return null;
}
