import { ExternalLink } from '../../shell/links/ExternalLink';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { PlatformIcon } from '../links/PlatformIcon';
import type { MusicActivity } from '../types';
import { formatTrackTime, useTrackProgress } from './useMusicActivity';

export interface MusicCardProps {
  kind: 'spotify' | 'youtube_music';
  activity: MusicActivity;
  /** The popover's card: a link to the track and, for Spotify, the progress bar. */
  withLink?: boolean;
  /** The modal's card also shows the `state` line. */
  withState?: boolean;
}

const LABELS = { spotify: 'Spotify', youtube_music: 'YouTube Music' };
const LINK_TITLES = { spotify: "Spotify'da Aç", youtube_music: "YouTube Music'te Aç" };
const IMAGE_ALT = { spotify: 'Album', youtube_music: 'Cover' };

function Progress({ activity }: { activity: MusicActivity }) {
  const shown = useTrackProgress(activity);
  const duration = activity.durationMs ?? 0;
  return (
    <div>
      <div className="music-card__bar">
        <div
          className="music-card__fill"
          style={{ width: `${Math.min(100, (shown / duration) * 100)}%` }}
        />
      </div>
      <div className="music-card__times">
        <span>{formatTrackTime(shown)}</span>
        <span>{formatTrackTime(duration)}</span>
      </div>
    </div>
  );
}

/** What a user is listening to on Spotify or YouTube Music. */
export function MusicCard({ kind, activity, withLink = false, withState = false }: MusicCardProps) {
  const image = resolveCdnUrl(activity.imageUrl);
  return (
    <div className={`music-card music-card--${kind}`} data-testid={`music-${kind}`}>
      <div className="music-card__label">{LABELS[kind]}</div>
      <div className="music-card__row">
        {image ? (
          <img className="music-card__image" src={image} alt={IMAGE_ALT[kind]} />
        ) : (
          <PlatformIcon platform={kind} size={40} branded />
        )}
        <div className="music-card__text">
          <div className="music-card__title">{activity.gameName}</div>
          {activity.details && <div className="music-card__details">{activity.details}</div>}
          {withState && activity.state && (
            <div className="music-card__details">{activity.state}</div>
          )}
        </div>
        {withLink && activity.trackUrl && (
          <ExternalLink
            href={activity.trackUrl}
            className="music-card__link"
            title={LINK_TITLES[kind]}
          >
            ↗
          </ExternalLink>
        )}
      </div>
      {withLink && kind === 'spotify' && (activity.durationMs ?? 0) > 0 && (
        <Progress activity={activity} />
      )}
    </div>
  );
}
