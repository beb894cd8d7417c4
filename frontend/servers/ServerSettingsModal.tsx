import { useState } from 'react';
import { ServerDecorationsTab } from '../profile/ServerDecorationsTab';
import { ServerBoostTab } from '../shop/ServerBoostTab';
import { useT } from '../shell/i18n/useT';
import { ServerDeleteTab } from './settings/ServerDeleteTab';
import { ServerEmojisTab } from './settings/ServerEmojisTab';
import { ServerInvitesTab } from './settings/ServerInvitesTab';
import { ServerMembersTab } from './settings/ServerMembersTab';
import { ServerOverviewTab } from './settings/ServerOverviewTab';
import { ServerRolesTab } from './settings/ServerRolesTab';
import { SettingsScreen, SideTab } from './settings/SettingsScreen';
import { SETTINGS_TAB_GROUPS, visibleTabs, type SettingsTabKey } from './settings/settingsTabs';
import { useServerRights } from './useServerRights';
import { useServerStore } from './useServerStore';

export interface ServerSettingsModalProps {
  open: boolean;
  onClose: () => void;
  serverId: string;
  serverName: string;
  serverDescription?: string | null;
  initialTab?: SettingsTabKey;
}

/** The server's settings: overview, emoji, members, roles, invites and deletion, by rights. */
export function ServerSettingsModal({
  open,
  onClose,
  serverId,
  serverName,
  serverDescription,
  initialTab = 'overview',
}: ServerSettingsModalProps) {
  const t = useT();
  const [tab, setTab] = useState<SettingsTabKey>(initialTab);
  const server = useServerStore((s) => s.servers.find((item) => item.id === serverId));
  const rights = useServerRights(serverId);

  // Opening, another server or another initial tab starts on the initial tab.
  const startKey = `${open}|${serverId}|${initialTab}`;
  const [started, setStarted] = useState(startKey);
  if (started !== startKey) {
    setStarted(startKey);
    setTab(initialTab);
  }

  if (!open || !server) return null;
  const shown = visibleTabs(rights);
  const current = shown.includes(tab) ? tab : 'overview';
  const label = SETTINGS_TAB_GROUPS.flatMap((g) => g.tabs).find((x) => x.key === current);

  const sidebar = SETTINGS_TAB_GROUPS.map((group, index) => {
    const tabs = group.tabs.filter((x) => shown.includes(x.key));
    if (tabs.length === 0) return null;
    const title =
      group.title === 'server' ? server.name : group.title === null ? null : t(group.title);
    return (
      <div
        key={index}
        className="settings-screen__group"
        role="tablist"
        aria-label={title ?? undefined}
      >
        {title && <div className="settings-screen__group-title">{title}</div>}
        {tabs.map((x) => (
          <SideTab
            key={x.key}
            label={t(x.labelKey, x.key)}
            selected={x.key === current}
            danger={x.danger}
            onSelect={() => setTab(x.key)}
          />
        ))}
      </div>
    );
  });

  return (
    <SettingsScreen
      label={t('contextMenu.serverSettings')}
      onClose={onClose}
      sidebar={sidebar}
      title={label ? t(label.labelKey, label.key) : ''}
    >
      {current === 'overview' && (
        <ServerOverviewTab
          key={serverId}
          server={server}
          initialName={serverName}
          initialDescription={serverDescription ?? ''}
        />
      )}
      {current === 'boost' && <ServerBoostTab serverId={serverId} />}
      {current === 'decorations' && <ServerDecorationsTab serverId={serverId} />}
      {current === 'emojis' && <ServerEmojisTab serverId={serverId} />}
      {current === 'members' && <ServerMembersTab server={server} />}
      {current === 'roles' && <ServerRolesTab serverId={serverId} />}
      {current === 'invites' && <ServerInvitesTab inviteCode={server.inviteCode} />}
      {current === 'bans' && <p className="settings-empty">{t('common.comingSoon')}</p>}
      {current === 'delete' && <ServerDeleteTab server={server} onDeleted={onClose} />}
    </SettingsScreen>
  );
}
