import { Suspense, useState } from 'react';
import { Tooltip } from '../shell/ui/Tooltip';
import { useT } from '../shell/i18n/useT';
import {
  CreateServerModal,
  InviteModal,
  RailServerList,
  ServerContextMenu,
  ServerSettingsModal,
} from './lazyServerParts';
import { RailDmBubbles } from './RailDmBubbles';
import { RailHomeButton } from './RailHomeButton';
import { RailShortcuts } from './RailShortcuts';
import { useServerStore } from './useServerStore';
import './servers.css';

interface MenuAt {
  serverId: string;
  x: number;
  y: number;
}

/** The narrow bar at the left edge: home, unread DMs, shortcuts, the servers and "create". */
export function ServerRail() {
  const t = useT();
  const [creating, setCreating] = useState(false);
  const [menu, setMenu] = useState<MenuAt | null>(null);
  const [inviteFor, setInviteFor] = useState<string | null>(null);
  const [settingsFor, setSettingsFor] = useState<string | null>(null);
  const inviteServer = useServerStore((s) => s.servers.find((server) => server.id === inviteFor));
  const settingsServer = useServerStore((s) =>
    s.servers.find((server) => server.id === settingsFor),
  );

  return (
    <nav className="server-rail" aria-label="Servers">
      <RailHomeButton />
      <RailDmBubbles />
      <RailShortcuts />
      <div className="server-rail__label">SUNUCULAR</div>
      <Suspense fallback={<div className="server-rail__list" />}>
        <RailServerList onMenu={(serverId, x, y) => setMenu({ serverId, x, y })} />
      </Suspense>
      <Tooltip content={t('server.createServer')} position="right" delay={500}>
        <button
          type="button"
          className="server-rail__create"
          aria-label={t('server.createServer')}
          onClick={() => setCreating(true)}
        >
          +
        </button>
      </Tooltip>
      <Suspense fallback={null}>
        {creating && <CreateServerModal open onClose={() => setCreating(false)} />}
        {menu && (
          <ServerContextMenu
            serverId={menu.serverId}
            x={menu.x}
            y={menu.y}
            onClose={() => setMenu(null)}
            onOpenInvite={setInviteFor}
            onOpenSettings={setSettingsFor}
          />
        )}
        {inviteServer && (
          <InviteModal
            open
            onClose={() => setInviteFor(null)}
            serverId={inviteServer.id}
            serverName={inviteServer.name}
          />
        )}
        {settingsServer && (
          <ServerSettingsModal
            open
            onClose={() => setSettingsFor(null)}
            serverId={settingsServer.id}
            serverName={settingsServer.name}
            serverDescription={settingsServer.description}
          />
        )}
      </Suspense>
    </nav>
  );
}
