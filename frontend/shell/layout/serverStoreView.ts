import { useServerStore } from '../../servers/useServerStore';

/** What the layout reads from and asks of the server store. */
export interface LayoutServer {
  id: string;
  name: string;
  iconUrl?: string | null;
}

interface LayoutServerFields {
  servers: LayoutServer[];
  showMemberList: boolean;
  setActiveServer: (id: string | null) => void;
  setActiveChannel: (id: string | null) => void;
  clearServerUnread: (serverId: string) => void;
}

// The server store grows with the servers area; the layout uses only these members and
// falls back to plain field updates where an action is not there.
type View = Partial<LayoutServerFields>;
const view = (state: unknown) => state as View;

const NO_SERVERS: LayoutServer[] = [];

export function useLayoutServers(): LayoutServer[] {
  return useServerStore((s) => view(s).servers ?? NO_SERVERS);
}

export function useShowMemberList(): boolean {
  return useServerStore((s) => view(s).showMemberList ?? true);
}

export const serverActions = {
  setActiveServer(id: string | null): void {
    const actions = view(useServerStore.getState());
    if (actions.setActiveServer) actions.setActiveServer(id);
    else
      useServerStore.setState({
        activeServerId: id,
        activeChannelId: null,
        expandedChatMode: false,
      });
  },
  setActiveChannel(id: string | null): void {
    const actions = view(useServerStore.getState());
    if (actions.setActiveChannel) actions.setActiveChannel(id);
    else useServerStore.setState({ activeChannelId: id, expandedChatMode: false });
  },
  clearServerUnread(serverId: string): void {
    view(useServerStore.getState()).clearServerUnread?.(serverId);
  },
};
