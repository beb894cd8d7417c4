import { useNavigate } from 'react-router-dom';
import { openProfile } from '../../profile/useProfileModalStore';
import { openReport } from '../../settings/report/useReportStore';
import { useFriendStore } from '../../social/useFriendStore';
import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { Avatar } from '../../shell/ui/Avatar';
import { ContextMenu, type MenuItem } from '../../shell/ui/ContextMenu';
import { useVoiceChannels, voiceServerView } from '../serverView';
import { useUserVolumeStore } from '../useUserVolumeStore';
import { useShallow } from 'zustand/react/shallow';
import {
  addFriend,
  friendState,
  kickParticipant,
  messageParticipant,
  moveParticipant,
  muteParticipant,
  participantChannel,
  type ActionTexts,
} from './participantActions';
import { VolumeSlider } from './VolumeSlider';
import './voiceMenu.css';

/** Who the menu is for and where it opens. */
export interface ParticipantMenuTarget {
  userId: string;
  displayName: string;
  avatarUrl?: string | null;
  isMuted?: boolean;
  isScreenSharing?: boolean;
  x: number;
  y: number;
}

export interface VoiceParticipantMenuProps extends ParticipantMenuTarget {
  onClose: () => void;
}

/** Per-user volumes, profile, message, friend, moderation and report for one participant. */
export function VoiceParticipantMenu(props: VoiceParticipantMenuProps) {
  const { userId, displayName, avatarUrl, isScreenSharing, x, y, onClose } = props;
  const t = useT();
  const navigate = useNavigate();
  const ownId = useAuthStore((s) => s.user?.id);
  const channels = useVoiceChannels();
  const volumes = useUserVolumeStore.getState();
  const isSelf = userId === ownId;
  const member = voiceServerView.findMember(userId);
  const texts: ActionTexts = {
    error: t('common.error'),
    moved: t('voiceContextMenu.userMoved', 'Kullanıcı taşındı'),
    muted: t('voiceContextMenu.userMuted', 'Kullanıcı susturuldu'),
    kicked: t('voiceContextMenu.userKicked', 'Kullanıcı ses kanalından atıldı'),
    requestSent: t('friends.requestSent', 'Arkadaşlık isteği gönderildi'),
  };

  const friend = useFriendStore(
    useShallow((s) => friendState(s.friends, s.pendingRequests, ownId, userId)),
  );
  // A participant who is not a known member is asked for by the name the room shows.
  const username = member?.user?.username || displayName;
  const showFriend = !isSelf && !friend.isFriend && !friend.outgoingPending;
  const moderator = !isSelf && voiceServerView.mayModerate(ownId);
  const current = participantChannel(userId);
  const moveTargets = channels.filter(
    (c) => (c.type === 'VOICE' || c.type === 'VIDEO') && c.id !== current,
  );

  const items: MenuItem[] = [
    {
      label: t('voiceContextMenu.profile'),
      onClick: () => openProfile(userId),
    },
    {
      label: t('voiceContextMenu.sendMessage'),
      hidden: isSelf,
      onClick: () => void messageParticipant(userId, navigate, texts),
    },
    friend.incomingPending
      ? { label: t('friends.pendingRequest'), hidden: !showFriend }
      : {
          label: t('contextMenu.addFriend', 'Arkadaş Ekle'),
          hidden: !showFriend,
          onClick: () => void addFriend(username, texts),
        },
    {
      label: t('voiceContextMenu.moveToRoom'),
      separator: true,
      hidden: !moderator || moveTargets.length === 0,
      submenu: moveTargets.map((channel) => ({
        label: channel.name,
        onClick: () => void moveParticipant(userId, channel.id, texts),
      })),
    },
    {
      label: t('voiceContextMenu.muteUser'),
      hidden: !moderator,
      onClick: () => void muteParticipant(userId, texts),
    },
    {
      label: t('voiceContextMenu.kickFromVoice'),
      danger: true,
      hidden: !moderator,
      onClick: () => void kickParticipant(userId, texts),
    },
    {
      label: t('report.menuItem'),
      danger: true,
      separator: true,
      hidden: isSelf,
      onClick: () => openReport({ targetType: 'USER', targetId: userId, targetName: displayName }),
    },
  ];

  const header = (
    <div className="voice-menu__header">
      <div className="voice-menu__who">
        <Avatar src={avatarUrl} alt={displayName} size="sm" />
        <span className="voice-menu__name">{displayName}</span>
      </div>
      <VolumeSlider
        label={t('voiceContextMenu.userVolume')}
        initial={volumes.getVolume(userId)}
        onChange={(value) => useUserVolumeStore.getState().setVolume(userId, value)}
      />
      {isScreenSharing && (
        <VolumeSlider
          label={t('voiceContextMenu.screenAudioVolume')}
          initial={volumes.getScreenAudioVolume(userId)}
          onChange={(value) => useUserVolumeStore.getState().setScreenAudioVolume(userId, value)}
        />
      )}
    </div>
  );

  return <ContextMenu x={x} y={y} items={items} header={header} onClose={onClose} />;
}
