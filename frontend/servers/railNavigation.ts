import { useNavigate } from 'react-router-dom';
import { useMessageStore } from '../chat/useMessageStore';
import { playNavigateSound, playSelectSound } from '../realtime/sounds';
import { useServerStore } from './useServerStore';

/** The rail's ways out: home and the shortcuts, a direct message, a server. */
export function useRailNavigation() {
  const navigate = useNavigate();
  return {
    /** Home or a shortcut page: no server, no open direct message. */
    goTo: (path: string) => {
      playNavigateSound();
      useServerStore.getState().setActiveServer(null);
      useMessageStore.getState().setActiveDmChannel(null);
      void navigate(path);
    },
    openDm: (dmChannelId: string) => {
      playSelectSound();
      useServerStore.getState().setActiveServer(null);
      useMessageStore.getState().setActiveDmChannel(dmChannelId);
      void navigate('/');
    },
    openServer: (serverId: string) => {
      playSelectSound();
      const servers = useServerStore.getState();
      if (servers.activeServerId !== serverId) servers.setActiveServer(serverId);
      // The selected server again: nothing to do, unless a list of it failed to load.
      else if (servers.failedLists.length > 0) servers.reloadServer();
      useServerStore.getState().clearServerUnread(serverId);
      useMessageStore.getState().setActiveDmChannel(null);
      void navigate('/channels');
    },
  };
}
