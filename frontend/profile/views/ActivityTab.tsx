import { useT } from '../../shell/i18n/useT';
import type { UserProfile } from '../types';
import { CurrentGame } from './CurrentGame';
import { MusicCard } from './MusicCard';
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
      {profile.currentActivity && (
        <CurrentGame
          label={t('profile.currentActivity')}
          game={profile.currentActivity}
          details={profile.currentActivityDetails}
          logoSize={48}
        />
      )}
      {music.spotify && <MusicCard kind="spotify" activity={music.spotify} withState />}
      {!music.spotify && music.youtubeMusic && (
        <MusicCard kind="youtube_music" activity={music.youtubeMusic} />
      )}
    </div>
  );
}
