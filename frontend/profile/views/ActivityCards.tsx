import type { UserProfile } from '../types';
import { CurrentGame } from './CurrentGame';
import { MusicCard } from './MusicCard';
import type { MusicCards } from './useMusicActivity';

export interface ActivityCardsProps {
  profile: Pick<UserProfile, 'currentActivity' | 'currentActivityDetails'>;
  music: MusicCards;
  /** The heading of the game card. */
  gameLabel: string;
  logoSize: number;
}

/** The game being played and the music being heard; Spotify wins over YouTube Music. */
export function ActivityCards({ profile, music, gameLabel, logoSize }: ActivityCardsProps) {
  return (
    <>
      {profile.currentActivity && (
        <CurrentGame
          label={gameLabel}
          game={profile.currentActivity}
          details={profile.currentActivityDetails}
          logoSize={logoSize}
        />
      )}
      {music.spotify && <MusicCard kind="spotify" activity={music.spotify} withState />}
      {!music.spotify && music.youtubeMusic && (
        <MusicCard kind="youtube_music" activity={music.youtubeMusic} />
      )}
    </>
  );
}
