import { useAuthStore } from '../session/useAuthStore';
import { copyText } from '../shell/clipboard';
import { showConfirm } from '../shell/feedback/useDialogStore';
import { useT } from '../shell/i18n/useT';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { ContextMenu, type MenuItem } from '../shell/ui/ContextMenu';
import { leaveServer } from './serverActions';
import { serverService } from './serverService';
import { useServerStore } from './useServerStore';
import { forgetServer } from './serverRemoval';

export interface ServerContextMenuProps {
  serverId: string;
  x: number;
  y: number;
  onClose: () => void;
  onOpenSettings: (serverId: string) => void;
  onOpenInvite: (serverId: string) => void;
}

/** The menu of a rail icon: favourite, invite, settings, and leave or delete. */
export function ServerContextMenu({
  serverId,
  x,
  y,
  onClose,
  onOpenSettings,
  onOpenInvite,
}: ServerContextMenuProps) {
  const t = useT();
  const server = useServerStore((s) => s.servers.find((item) => item.id === serverId));
  const favourite = useSettingsStore((s) => s.favoriteServerIds.includes(serverId));
  const userId = useAuthStore((s) => s.user?.id);
  if (!server) return null;
  const owner = !!userId && server.ownerId === userId;

  const deleteServer = async () => {
    // One click must never remove a whole server: the owner confirms first.
    const confirmed = await showConfirm(
      t('server.deleteConfirmTitle'),
      t('server.deleteConfirmMessage', { server: server.name }),
    );
    if (!confirmed) return;
    try {
      await serverService.deleteServer(server.id);
      forgetServer(server.id);
    } catch {
      /* the server stays listed */
    }
  };

  const items: MenuItem[] = [
    {
      label: favourite ? t('contextMenu.removeFromFavorites') : t('contextMenu.addToFavorites'),
      onClick: () => useSettingsStore.getState().toggleFavoriteServer(server.id),
    },
    {
      label: t('contextMenu.copyInviteCode'),
      hidden: !server.inviteCode,
      onClick: () => void copyText(server.inviteCode ?? ''),
    },
    { label: t('contextMenu.createInvite'), onClick: () => onOpenInvite(server.id) },
    { label: t('contextMenu.serverSettings'), onClick: () => onOpenSettings(server.id) },
    { separator: true },
    {
      label: t('contextMenu.leaveServer'),
      danger: true,
      hidden: owner,
      onClick: () => void leaveServer(server.id),
    },
    {
      label: t('contextMenu.deleteServer'),
      danger: true,
      hidden: !owner,
      onClick: () => void deleteServer(),
    },
  ];
  return <ContextMenu x={x} y={y} items={items} onClose={onClose} />;
}
