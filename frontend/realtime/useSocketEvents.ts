import { useEffect, useSyncExternalStore } from 'react';
import { useAuthStore } from '../session/useAuthStore';
import * as emit from './emit';
import { SERVER_EVENTS, type ServerEvent } from './events';
import { resyncAfterConnect } from './resync';
import { dispatchSocketEvent } from './socketHandlers';
import { connectSocket, getSocket, onSocketConnect, subscribeSocket } from './socket';

export type { RealtimeSocket } from './socket';
export {
  joinChannel,
  leaveChannel,
  joinDmChannel,
  leaveDmChannel,
  sendTyping,
  stopTyping,
} from './emit';

/**
 * Binds the server's events to the stores while the user is signed in: one listener per event,
 * the resync on every connect. Mounted once, by the main layout.
 */
export function useSocketEvents() {
  const isAuthenticated = useAuthStore((s) => s.isAuthenticated);
  const socket = useSyncExternalStore(subscribeSocket, getSocket);

  useEffect(() => {
    if (!isAuthenticated) return;
    const bound = getSocket() ?? connectSocket();
    const listeners = SERVER_EVENTS.map((event: ServerEvent) => {
      const listener = (payload: unknown) => dispatchSocketEvent(event, payload);
      bound.on(event, listener);
      return [event, listener] as const;
    });
    const stopResync = onSocketConnect(resyncAfterConnect);
    // A connection made before the binding has had its connect already.
    if (bound.connected) void resyncAfterConnect();
    return () => {
      stopResync();
      for (const [event, listener] of listeners) bound.off(event, listener);
    };
  }, [isAuthenticated]);

  return { socket, ...emit };
}
