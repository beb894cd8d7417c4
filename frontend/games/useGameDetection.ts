import { useEffect } from 'react';
import { CLIENT_EVENTS } from '../realtime/events';
import { getSocket } from '../realtime/socket';
import type { RealtimeSocket } from '../realtime/useSocketEvents';
import { invokeHost, isHostRuntime } from '../shell/host/host';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';

export const GAME_POLL_MS = 10_000;

/**
 * Publishes the running game as the user's activity: in the desktop host it asks which known
 * game runs, at once and then every ten seconds, and sends "presence:activity" when the answer
 * changes. The server forgets an activity with the connection that set it, so a game still
 * running is sent again on every reconnect. While the user hides the activity nothing is asked
 * or sent; hiding it clears an activity already shown.
 */
export function useGameDetection(socket: RealtimeSocket | null): void {
  const shareActivity = useSettingsStore((s) => s.showOnlineStatus);
  useEffect(() => {
    if (!isHostRuntime || !socket || !shareActivity) return;
    let reported: string | null = null;
    let stopped = false;

    const send = (name: string | null) => {
      const target = getSocket() ?? socket;
      // Sent while disconnected, it would also go out on the connect that sends it again.
      if (!target.connected) return;
      target.emit(CLIENT_EVENTS.presenceActivity, {
        activity: name,
        details: name === null ? null : `Playing ${name}`,
      });
    };

    const poll = async () => {
      let name: string | null;
      try {
        name = (await invokeHost('detect_running_games'))?.game_name ?? null;
      } catch {
        return; // the next poll tries again
      }
      if (stopped || name === reported) return;
      reported = name;
      send(name);
    };

    const resend = () => {
      if (reported !== null) send(reported);
    };

    socket.on('connect', resend);
    void poll();
    const timer = setInterval(() => void poll(), GAME_POLL_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
      socket.off('connect', resend);
      if (reported !== null) send(null);
      reported = null;
    };
  }, [socket, shareActivity]);
}
