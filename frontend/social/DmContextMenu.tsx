import type { DmChannel } from '../chat/types';
import { useT } from '../shell/i18n/useT';
import { ContextMenu, type MenuItem } from '../shell/ui/ContextMenu';
import { openProfile } from '../profile/useProfileModalStore';
import { isGroupDm, otherMembers } from './dmNames';
import { copyWithToast, leaveGroupDm, removeFriendWithToast } from './friendActions';
import { useFriendStore } from './useFriendStore';

export interface DmContextMenuProps {
  channel: DmChannel;
  meId: string | undefined;
  x: number;
  y: number;
  onClose: () => void;
}

/**
 * The menu of a DM entry. A one-to-one conversation's is about the other member; a group's
 * offers no action on one of its members (none of them stands for the group), only leaving it.
 */
export function DmContextMenu({ channel, meId, x, y, onClose }: DmContextMenuProps) {
  const t = useT();
  const others = otherMembers(channel, meId);
  const userId = others[0]?.userId;
  const isFriend = useFriendStore((s) => !!userId && s.friends.some((f) => f.id === userId));
  const group = isGroupDm(channel);
  const leaveLabel = t('groupDm.leaveGroup');
  const items: MenuItem[] = group
    ? [
        {
          label: leaveLabel,
          danger: true,
          hidden: !meId,
          onClick: () =>
            void leaveGroupDm(channel, meId ?? '', {
              title: leaveLabel,
              question: t('groupDm.leaveConfirm'),
              error: t('common.error'),
            }),
        },
      ]
    : [
        {
          label: t('contextMenu.viewProfile', 'View Profile'),
          hidden: !userId,
          onClick: () => userId && openProfile(userId),
        },
        {
          label: t('contextMenu.copyUserId', 'Copy User ID'),
          hidden: !userId,
          onClick: () => void copyWithToast(userId, t('common.copied', 'Copied!')),
        },
        {
          label: t('contextMenu.removeFriend', 'Remove Friend'),
          danger: true,
          separator: true,
          hidden: !isFriend,
          onClick: () =>
            userId &&
            void removeFriendWithToast(userId, {
              done: t('contextMenu.friendRemoved', 'Arkadaşlıktan çıkarıldı'),
              error: t('common.error'),
            }),
        },
      ];
  return <ContextMenu x={x} y={y} items={items} onClose={onClose} />;
}
