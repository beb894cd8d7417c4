import { useEffect } from 'react';
import { invokeHost, isHostRuntime, listenHost } from './host';

/** The host's event for "Quit": the page says its last words, then ends the app itself. */
export const QUIT_REQUESTED_EVENT = 'quit-requested';

/**
 * Answers the host's quit: runs `beforeQuit` (it settles within its own deadline, and a failure
 * does not hold the quit up), then asks the host to end with code 0. The host ends anyway after
 * a grace period of its own if the page never answers.
 */
export function useHostQuit(beforeQuit: () => Promise<void>): void {
  useEffect(() => {
    if (!isHostRuntime) return;
    return listenHost(QUIT_REQUESTED_EVENT, () => {
      void beforeQuit()
        .catch(() => {})
        .then(() => invokeHost('plugin:process|exit', { code: 0 }));
    });
  }, [beforeQuit]);
}
