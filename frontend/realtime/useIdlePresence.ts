import { useEffect } from 'react';
import { useAuthStore } from '../session/useAuthStore';
import { sendPresence } from './presence';

export const IDLE_AFTER_MS = 300_000;
const ACTIVITY_EVENTS = [
  'mousemove',
  'mousedown',
  'keydown',
  'touchstart',
  'scroll',
  'click',
  'focus',
];

/** Goes idle by itself after five minutes without input, and back online at the next input. */
export function useIdlePresence(): void {
  useEffect(() => {
    let autoIdle = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // A record without a status (not loaded yet) never counts as ONLINE: going idle and back
    // would reveal a user who is in Do Not Disturb or invisible.
    const status = () => useAuthStore.getState().user?.status;

    const expire = () => {
      if (status() === 'ONLINE' && sendPresence('IDLE', true)) autoIdle = true;
    };
    const activity = () => {
      if (autoIdle) {
        autoIdle = false;
        const now = status();
        if (now === 'IDLE' || now === 'ONLINE') sendPresence('ONLINE');
      }
      clearTimeout(timer);
      timer = setTimeout(expire, IDLE_AFTER_MS);
    };

    for (const event of ACTIVITY_EVENTS) {
      window.addEventListener(event, activity, { passive: true });
    }
    activity();
    return () => {
      for (const event of ACTIVITY_EVENTS) window.removeEventListener(event, activity);
      clearTimeout(timer);
    };
  }, []);
}
