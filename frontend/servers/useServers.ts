import { useEffect, useRef, useState } from 'react';
import {
  createServer,
  fetchServers,
  joinServer,
  leaveServer,
  loadSelectedServer,
  refreshVoiceParticipants,
} from './serverActions';
import { useServerStore } from './useServerStore';

/**
 * Fills the server store for the signed-in session: the server list once at mount, and the lists
 * of each newly selected server. Mounted once, by the main layout.
 */
export function useServers() {
  const servers = useServerStore((s) => s.servers);
  const activeServerId = useServerStore((s) => s.activeServerId);
  const channels = useServerStore((s) => s.channels);
  const [loading, setLoading] = useState(true);
  const lastLoaded = useRef<string | null>(null);

  useEffect(() => {
    let live = true;
    void fetchServers().finally(() => {
      if (live) setLoading(false);
    });
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    if (!activeServerId) return;
    // Back to the server loaded last (through home): the caches hold its lists.
    if (activeServerId === lastLoaded.current) {
      void refreshVoiceParticipants(activeServerId);
      return;
    }
    lastLoaded.current = activeServerId;
    void loadSelectedServer(activeServerId);
  }, [activeServerId]);

  return {
    servers,
    activeServerId,
    channels,
    loading,
    fetchServers,
    createServer,
    joinServer,
    leaveServer,
    refreshVoiceParticipants,
  };
}
