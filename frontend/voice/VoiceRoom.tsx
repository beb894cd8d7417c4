import { lazy, Suspense, useEffect } from 'react';
import { loadVoiceRoomSession } from './room/loadRoomSession';
import { useVoiceStore } from './useVoiceStore';
import { leaveOnExit } from './voiceSession';

// The media-room library and the voice view load with the first join.
const VoiceRoomSession = lazy(() =>
  loadVoiceRoomSession().then((m) => ({ default: m.VoiceRoomSession })),
);

export interface VoiceRoomProps {
  /** True while the content column shows this room's channel: the full voice view. */
  isViewingVoiceChannel: boolean;
}

/** The room of the voice channel the user is in, mounted by the main layout while connected. */
export function VoiceRoom({ isViewingVoiceChannel }: VoiceRoomProps) {
  const ready = useVoiceStore((s) => s.isConnected && !!s.livekitToken && !!s.livekitUrl);
  // A page that goes away (closed, reloaded, navigated off) leaves the room on its way out.
  useEffect(() => {
    if (!ready) return;
    const onPageHide = () => void leaveOnExit();
    window.addEventListener('pagehide', onPageHide);
    return () => window.removeEventListener('pagehide', onPageHide);
  }, [ready]);
  if (!ready) return null;
  return (
    <Suspense fallback={null}>
      <VoiceRoomSession isViewingVoiceChannel={isViewingVoiceChannel} />
    </Suspense>
  );
}
