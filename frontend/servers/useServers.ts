import { useEffect, useRef, useState } from 'react';
import {
  createServer,
  fetchServers,
  joinServer,
  leaveServer,
  loadSelectedServer,
  refreshVoiceParticipants,
  rereadServerList,
} from './serverActions';
import { useServerStore } from './useServerStore';

/** Whether the store holds all three lists of the server (a server left drops them). */
function holdsLists(serverId: string): boolean {
  const s = useServerStore.getState();
  return serverId in s.channelsCache && serverId in s.membersCache && serverId in s.categoriesCache;
}

/**
 * Fills the server store for the signed-in session: the server list once at mount, and the lists
 * of each newly selected server. Mounted once, by the main layout.
 */
export function useServers() {
  const servers = useServerStore((s) => s.servers);
  const activeServerId = useServerStore((s) => s.activeServerId);
  const channels = useServerStore((s) => s.channels);
  const reloadRequests = useServerStore((s) => s.reloadRequests);
  const [loading, setLoading] = useState(true);
  /** The server whose last load ended with all its lists in the store. */
  const loaded = useRef<string | null>(null);
  /** The reload requests already followed. */
  const reloads = useRef(reloadRequests);

  useEffect(() => {
    let live = true;
    void fetchServers().finally(() => {
      if (live) setLoading(false);
    });
    // Back to this window: what another window joined, made or left is read again. A restore
    // brings both the visibility change and the focus: a read already on its way serves both.
    const readAgain = () => {
      if (document.visibilityState === 'visible') rereadServerList();
    };
    window.addEventListener('focus', readAgain);
    document.addEventListener('visibilitychange', readAgain);
    return () => {
      live = false;
      window.removeEventListener('focus', readAgain);
      document.removeEventListener('visibilitychange', readAgain);
    };
  }, []);

  useEffect(() => {
    if (!activeServerId) return;
    const reload = reloads.current !== reloadRequests;
    reloads.current = reloadRequests;
    // Back to the server loaded last (through home): the caches hold its lists.
    if (!reload && activeServerId === loaded.current && holdsLists(activeServerId)) {
      void refreshVoiceParticipants(activeServerId);
      return;
    }
    loaded.current = null;
    void loadSelectedServer(activeServerId).then((complete) => {
      if (complete && useServerStore.getState().activeServerId === activeServerId)
        loaded.current = activeServerId;
    });
  }, [activeServerId, reloadRequests]);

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
