import { useRoomContext } from '@livekit/components-react';
import { useEffect, useRef } from 'react';
import { setActiveRoom } from './activeRoom';
import type { MicrophoneChain } from './microphoneChain';
import { startRoomRules } from './roomRules';

/**
 * Headless: keeps the room's audio and the voice store right while the room lives. `chain` is
 * the microphone a room started by the join prepared while it connected.
 */
export function VoiceRoomController({ chain }: { chain?: MicrophoneChain }) {
  const room = useRoomContext();
  const host = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!host.current) return;
    const stop = startRoomRules(room, host.current, chain);
    setActiveRoom(room);
    return () => {
      setActiveRoom(null);
      stop();
    };
  }, [room, chain]);
  return <div ref={host} className="voice-room__boosts" hidden />;
}
