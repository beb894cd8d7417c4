import { useCallback, useState, type ReactNode } from 'react';
import { showConfirm } from '../shell/feedback/useDialogStore';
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
  // Tabs once opened stay mounted (hidden) until the screen closes, so a draft typed in one
  // survives a look at another; the tabs with a draft are listed, and closing asks first.
  const [opened, setOpened] = useState<ReadonlySet<SettingsTabKey>>(() => new Set());
  const [unsaved, setUnsaved] = useState<ReadonlySet<SettingsTabKey>>(() => new Set());
  const server = useServerStore((s) => s.servers.find((item) => item.id === serverId));
  const rights = useServerRights(serverId);

  // Opening, another server or another initial tab starts on the initial tab, afresh.
  const startKey = `${open}|${serverId}|${initialTab}`;
  const [started, setStarted] = useState(startKey);
  if (started !== startKey) {
    setStarted(startKey);
    setTab(initialTab);
    setOpened(new Set());
    setUnsaved(new Set());
  }

  const markUnsaved = useCallback((key: SettingsTabKey, changed: boolean) => {
    setUnsaved((keys) => {
      if (keys.has(key) === changed) return keys;
      const next = new Set(keys);
      if (changed) next.add(key);
      else next.delete(key);
      return next;
    });
  }, []);
  const onOverviewDraft = useCallback((c: boolean) => markUnsaved('overview', c), [markUnsaved]);
  const onRolesDraft = useCallback((c: boolean) => markUnsaved('roles', c), [markUnsaved]);

  const hasUnsaved = unsaved.size > 0;
  const requestClose = useCallback(() => {
    if (!hasUnsaved) {
      onClose();
      return;
    }
    void showConfirm(t('profile.unsavedChanges'), t('serverSettings.closeUnsaved')).then(
      (leave) => leave && onClose(),
    );
  }, [hasUnsaved, onClose, t]);

  const shown = server ? visibleTabs(rights) : [];
  const current = shown.includes(tab) ? tab : 'overview';
  if (open && server && !opened.has(current)) setOpened(new Set([...opened, current]));
  if (!open || !server) return null;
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

  const content = (key: SettingsTabKey): ReactNode => {
    switch (key) {
      case 'overview':
        return (
          <ServerOverviewTab
            key={serverId}
            server={server}
            initialName={serverName}
            initialDescription={serverDescription ?? ''}
            editable={rights.isOwner || rights.has('manage_server')}
            onDraftChange={onOverviewDraft}
          />
        );
      case 'boost':
        return <ServerBoostTab serverId={serverId} />;
      case 'decorations':
        return <ServerDecorationsTab serverId={serverId} />;
      case 'emojis':
        return <ServerEmojisTab serverId={serverId} />;
      case 'members':
        return <ServerMembersTab server={server} />;
      case 'roles':
        return <ServerRolesTab serverId={serverId} onDraftChange={onRolesDraft} />;
      case 'invites':
        return <ServerInvitesTab inviteCode={server.inviteCode} />;
      case 'bans':
        return <p className="settings-empty">{t('common.comingSoon')}</p>;
      case 'delete':
        return <ServerDeleteTab server={server} onDeleted={onClose} />;
    }
  };

  return (
    <SettingsScreen
      label={t('contextMenu.serverSettings')}
      onClose={requestClose}
      sidebar={sidebar}
      title={label ? t(label.labelKey, label.key) : ''}
    >
      {shown
        .filter((key) => opened.has(key) || key === current)
        .map((key) => (
          <div key={key} className="settings-screen__pane" hidden={key !== current}>
            {content(key)}
          </div>
        ))}
    </SettingsScreen>
  );
}
