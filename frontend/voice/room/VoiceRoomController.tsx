import { useRoomContext } from '@livekit/components-react';
import { useEffect, useRef } from 'react';
import { setActiveRoom } from './activeRoom';
import { startRoomRules } from './roomRules';

/** Headless: keeps the room's audio and the voice store right while the room lives. */
export function VoiceRoomController() {
  const room = useRoomContext();
  const host = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!host.current) return;
    const stop = startRoomRules(room, host.current);
    setActiveRoom(room);
    return () => {
      setActiveRoom(null);
      stop();
    };
  }, [room]);
  return <div ref={host} className="voice-room__boosts" hidden />;
}
