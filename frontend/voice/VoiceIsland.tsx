import { lazy, Suspense } from 'react';

const VoiceIslandContent = lazy(() =>
  import('./island/VoiceIslandContent').then((m) => ({ default: m.VoiceIslandContent })),
);

/** The bottom bar's sign of the room the user is in (mounted only while connected). */
export function VoiceIsland() {
  return (
    <Suspense fallback={null}>
      <VoiceIslandContent />
    </Suspense>
  );
}
