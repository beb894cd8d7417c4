import { useServerStore, type ServerState } from '../../servers/useServerStore';
import type { Server } from '../../servers/types';

/** What the layout reads of a server. */
export type LayoutServer = Pick<Server, 'id' | 'name' | 'iconUrl'>;

/** The server store's actions the layout calls; typed from the store, so none can go missing. */
type LayoutActions = Pick<
  ServerState,
  'setActiveServer' | 'setActiveChannel' | 'clearServerUnread'
>;

export function useLayoutServers(): LayoutServer[] {
  return useServerStore((s) => s.servers);
}

export function useShowMemberList(): boolean {
  return useServerStore((s) => s.showMemberList);
}

export const serverActions: LayoutActions = {
  setActiveServer: (id) => useServerStore.getState().setActiveServer(id),
  setActiveChannel: (id) => useServerStore.getState().setActiveChannel(id),
  clearServerUnread: (serverId) => useServerStore.getState().clearServerUnread(serverId),
};
