import { useT } from '../shell/i18n/useT';
import { ContextMenu, type MenuItem } from '../shell/ui/ContextMenu';
import { copyWithToast, removeFriendWithToast } from './friendActions';
import { openProfile } from '../profile/useProfileModalStore';
import { useFriendStore } from './useFriendStore';

export interface DmContextMenuProps {
  /** The entry's first other member. */
  userId: string;
  x: number;
  y: number;
  onClose: () => void;
}

/** The menu of a DM entry, about its first other member. */
export function DmContextMenu({ userId, x, y, onClose }: DmContextMenuProps) {
  const t = useT();
  const isFriend = useFriendStore((s) => s.friends.some((f) => f.id === userId));
  const items: MenuItem[] = [
    {
      label: t('contextMenu.viewProfile', 'View Profile'),
      onClick: () => openProfile(userId),
    },
    {
      label: t('contextMenu.copyUserId', 'Copy User ID'),
      onClick: () => void copyWithToast(userId, t('common.copied', 'Copied!')),
    },
    {
      label: t('contextMenu.removeFriend', 'Remove Friend'),
      danger: true,
      separator: true,
      hidden: !isFriend,
      onClick: () =>
        void removeFriendWithToast(userId, {
          done: t('contextMenu.friendRemoved', 'Arkadaşlıktan çıkarıldı'),
          error: t('common.error'),
        }),
    },
  ];
  return <ContextMenu x={x} y={y} items={items} onClose={onClose} />;
}
