import { useT } from '../../shell/i18n/useT';
import { useActiveTheme } from '../useActiveTheme';
import type { UserProfile } from '../types';
import { ConnectionRows } from './ConnectionRows';
import { ActivityCards } from './ActivityCards';
import { ModalActions } from './ModalActions';
import { ProfileCardBody } from './ProfileCardBody';
import type { MusicCards } from './useMusicActivity';

export interface ProfileModalSidebarProps {
  profile: UserProfile;
  music: MusicCards;
  own: boolean;
}

/** The modal's left column: the card, actions, bio, join date and linked accounts. */
export function ProfileModalSidebar({ profile, music, own }: ProfileModalSidebarProps) {
  const t = useT();
  const theme = useActiveTheme();
  const starred =
    profile.activeAvatarDecoration ||
    profile.activeNameColor ||
    profile.activeNamePlate ||
    profile.activeProfileEffect;
  return (
    <aside className="profile-modal__side">
      <ProfileCardBody
        variant="modal"
        profile={profile}
        badge={!!starred}
        backdrop={
          theme?.extraImages?.[0] && (
            <img className="profile-modal__extra" src={theme.extraImages[0]} alt="" />
          )
        }
        middle={
          <>
            <ActivityCards
              profile={profile}
              music={music}
              gameLabel={t('profile.playing')}
              logoSize={36}
            />
            {!own && <ModalActions profile={profile} />}
          </>
        }
        footer={<ConnectionRows connections={profile.connections ?? []} />}
      />
    </aside>
  );
}
