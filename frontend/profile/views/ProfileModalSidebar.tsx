import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { getTheme } from '../themes';
import type { UserProfile } from '../types';
import { ConnectionRows } from './ConnectionRows';
import { CurrentGame } from './CurrentGame';
import { ModalActions } from './ModalActions';
import { MusicCard } from './MusicCard';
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
  const theme = getTheme(useAuthStore((s) => s.user?.activeThemeId));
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
            {profile.currentActivity && (
              <CurrentGame
                label={t('profile.playing')}
                game={profile.currentActivity}
                details={profile.currentActivityDetails}
                logoSize={36}
              />
            )}
            {music.spotify && <MusicCard kind="spotify" activity={music.spotify} withState />}
            {!music.spotify && music.youtubeMusic && (
              <MusicCard kind="youtube_music" activity={music.youtubeMusic} />
            )}
            {!own && <ModalActions profile={profile} />}
          </>
        }
        footer={<ConnectionRows connections={profile.connections ?? []} />}
      />
    </aside>
  );
}
