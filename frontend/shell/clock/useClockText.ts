import { useSyncExternalStore } from 'react';

/** How often the texts made from the current time are made again while any is shown. */
export const CLOCK_TICK_MS = 15_000;

const listeners = new Set<() => void>();
let timer: ReturnType<typeof setInterval> | null = null;

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  timer ??= setInterval(() => {
    for (const notify of [...listeners]) notify();
  }, CLOCK_TICK_MS);
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0 && timer !== null) {
      clearInterval(timer);
      timer = null;
    }
  };
}

/**
 * A text made from the current time ("now", "5m", "Today"), kept current while it is shown: one
 * timer for the whole page asks every shown text again, and a component draws again only when
 * its own text has changed.
 */
export function useClockText(make: (now: number) => string): string {
  return useSyncExternalStore(subscribe, () => make(Date.now()));
}
