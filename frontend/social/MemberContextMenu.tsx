import { useNavigate } from 'react-router-dom';
import { removeMember } from '../servers/memberSync';
import { serverService } from '../servers/serverService';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { ContextMenu, type MenuItem } from '../shell/ui/ContextMenu';
import { dmService } from './dmService';
import { copyWithToast, openDm, removeFriendWithToast } from './friendActions';
import { friendService } from './friendService';
import { memberMenuShape } from './memberMenuItems';
import { openProfile } from '../profile/useProfileModalStore';
import { useFriendStore } from './useFriendStore';

export interface MemberContextMenuProps {
  userId: string;
  username: string;
  displayName?: string;
  isServerOwner: boolean;
  targetIsOwner: boolean;
  x: number;
  y: number;
  onClose: () => void;
}

/** The user menu of a member or a message author. */
export function MemberContextMenu(props: MemberContextMenuProps) {
  const { userId, username, displayName, x, y, onClose } = props;
  const t = useT();
  const navigate = useNavigate();
  const meId = useAuthStore((s) => s.user?.id);
  const friendIds = useFriendStore((s) => s.friends).map((f) => f.id);
  const requests = useFriendStore((s) => s.pendingRequests);
  const servers = useServerStore((s) => s.servers);
  const activeServerId = useServerStore((s) => s.activeServerId);
  const ownServers = servers.filter((s) => s.ownerId === meId && s.id !== activeServerId);
  const shape = memberMenuShape({
    meId,
    targetId: userId,
    friendIds,
    requests,
    isServerOwner: props.isServerOwner,
    targetIsOwner: props.targetIsOwner,
    ownsOtherServer: ownServers.length > 0,
  });
  const error = () => toast.error(t('common.error'));

  const addFriend = async () => {
    try {
      const request = await friendService.sendRequest(username);
      if (request) useFriendStore.getState().addPendingRequest(request);
      toast.success(t('friends.requestSent', 'Arkadaşlık isteği gönderildi'));
    } catch {
      error();
    }
  };
  const sendMessage = async () => {
    try {
      openDm(await dmService.getOrCreateDmChannel(userId));
      navigate('/');
    } catch {
      error();
    }
  };
  const moderate = async (action: 'kickMember' | 'banMember', done: string) => {
    const serverId = useServerStore.getState().activeServerId;
    if (!serverId) return;
    try {
      await serverService[action](serverId, userId);
      removeMember(serverId, userId);
      toast.success(done);
    } catch {
      error();
    }
  };

  const items: MenuItem[] = [
    {
      label: t('contextMenu.viewProfile', 'View Profile'),
      onClick: () => openProfile(userId),
    },
    shape.add === 'pending'
      ? { label: t('friends.pendingRequest'), disabled: true }
      : {
          label: t('contextMenu.addFriend', 'Arkadaş Ekle'),
          hidden: !shape.add,
          onClick: () => void addFriend(),
        },
    { label: t('contextMenu.sendMessage', 'Send Message'), onClick: () => void sendMessage() },
    {
      label: t('contextMenu.inviteToServer', 'Invite to Server'),
      hidden: !shape.invite,
      submenu: ownServers.map((server) => ({
        label: server.name,
        onClick: () =>
          void copyWithToast(
            server.inviteCode,
            t('contextMenu.inviteCodeCopied', 'Invite code copied'),
          ),
      })),
    },
    { separator: true },
    {
      label: t('contextMenu.copyUsername', 'Adi Kopyala'),
      onClick: () => void copyWithToast(displayName || username, t('common.copied', 'Copied!')),
    },
    {
      label: t('contextMenu.removeFriend', 'Remove Friend'),
      danger: true,
      hidden: !shape.remove,
      onClick: () =>
        void removeFriendWithToast(userId, {
          done: t('contextMenu.friendRemoved', 'Arkadaşlıktan çıkarıldı'),
          error: t('common.error'),
        }),
    },
    { separator: true },
    {
      label: t('contextMenu.kickMember', 'Kick from Server'),
      danger: true,
      hidden: !shape.moderate,
      onClick: () => void moderate('kickMember', t('contextMenu.memberKicked', 'Kullanıcı atıldı')),
    },
    {
      label: t('contextMenu.banMember', 'Ban from Server'),
      danger: true,
      hidden: !shape.moderate,
      onClick: () =>
        void moderate('banMember', t('contextMenu.memberBanned', 'Kullanıcı yasaklandı')),
    },
  ];
  return <ContextMenu x={x} y={y} items={items} onClose={onClose} />;
}
