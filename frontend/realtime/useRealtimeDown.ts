import { useEffect, useState, useSyncExternalStore } from 'react';
import { isSocketConnected, subscribeSocket } from './socket';

/** How long the connection may be down before the app says it is reconnecting. */
export const RECONNECTING_AFTER_MS = 2_000;

/**
 * True while the realtime connection has been down for more than a moment; false again as soon
 * as it is back. A blink shorter than `RECONNECTING_AFTER_MS` shows nothing.
 */
export function useRealtimeDown(): boolean {
  const connected = useSyncExternalStore(subscribeSocket, isSocketConnected);
  const [longDown, setLongDown] = useState(false);
  useEffect(() => {
    if (connected) return;
    const timer = setTimeout(() => setLongDown(true), RECONNECTING_AFTER_MS);
    // Back up (or gone): the next drop waits its moment again.
    return () => {
      clearTimeout(timer);
      setLongDown(false);
    };
  }, [connected]);
  return !connected && longDown;
}
