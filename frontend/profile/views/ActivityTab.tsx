import { useT } from '../../shell/i18n/useT';
import type { UserProfile } from '../types';
import { ActivityCards } from './ActivityCards';
import type { MusicCards } from './useMusicActivity';

/** What the user is doing now: the game and the music. */
export function ActivityTab({ profile, music }: { profile: UserProfile; music: MusicCards }) {
  const t = useT();
  const nothing = !profile.currentActivity && !music.spotify && !music.youtubeMusic;
  if (nothing) {
    return (
      <div className="profile-empty">
        <span aria-hidden="true">💤</span>
        <p>{t('profile.noActivity')}</p>
      </div>
    );
  }
  return (
    <div className="profile-activity">
      <ActivityCards
        profile={profile}
        music={music}
        gameLabel={t('profile.currentActivity')}
        logoSize={48}
      />
    </div>
  );
}
