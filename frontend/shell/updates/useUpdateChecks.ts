import { useEffect } from 'react';
import { isHostRuntime } from '../host/host';
import { useUpdaterStore } from './useUpdaterStore';

export const FIRST_UPDATE_CHECK_DELAY = 3000;
export const UPDATE_CHECK_INTERVAL = 30 * 60 * 1000;

/** In the host: one update check 3 s after start, then one every half hour. */
export function useUpdateChecks(): void {
  useEffect(() => {
    if (!isHostRuntime) return;
    const check = () =>
      void useUpdaterStore
        .getState()
        .checkForUpdate()
        .catch(() => {});
    let every: ReturnType<typeof setInterval> | undefined;
    const first = setTimeout(() => {
      check();
      every = setInterval(check, UPDATE_CHECK_INTERVAL);
    }, FIRST_UPDATE_CHECK_DELAY);
    return () => {
      clearTimeout(first);
      clearInterval(every);
    };
  }, []);
}
