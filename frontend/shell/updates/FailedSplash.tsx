import { useEffect } from 'react';

/** A splash that could not be drawn ends at once, so the start goes on without it. */
export function FailedSplash({ onEnd }: { onEnd: () => void }) {
  useEffect(onEnd, [onEnd]);
  return null;
}
