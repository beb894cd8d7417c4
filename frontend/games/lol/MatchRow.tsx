import clsx from 'clsx';
import { RemoteImage } from '../dashboard/RemoteImage';
import { championImageUrl } from '../lolImages';
import { kdaRatio, queueLabel, relativeTime, wholeMinutes } from '../riotFormat';
import type { LolMatch } from '../riotTypes';

interface Props {
  match: LolMatch;
  onOpen?: (match: LolMatch) => void;
  /** The profile-board star; left out where the matches are not the user's own. */
  featured?: boolean;
  onToggleFeatured?: (match: LolMatch) => void;
}

/** One League match of a history: champion, result, mode, K/D/A, CS, length and age. */
export function MatchRow({ match, onOpen, featured = false, onToggleFeatured }: Props) {
  const { kills, deaths, assists } = match;
  return (
    <li className={clsx('match-row', match.win ? 'match-row--win' : 'match-row--loss')}>
      <button
        type="button"
        className="match-row__main"
        disabled={!onOpen}
        onClick={() => onOpen?.(match)}
      >
        <RemoteImage
          className="match-row__icon"
          src={match.championIcon}
          fallbackSrc={championImageUrl(match.champion)}
          width={40}
          height={40}
          data-testid="match-champion-icon"
          placeholder={<span className="match-row__icon match-row__icon--missing" aria-hidden />}
        />
        <span className="match-row__champion">{match.champion}</span>
        <span className="match-row__result">{match.win ? 'W' : 'L'}</span>
        <span className="match-row__mode">{queueLabel(match.gameMode)}</span>
        <span>
          {kills}/{deaths}/{assists} — KDA {kdaRatio(match)}
        </span>
        <span>{match.cs} CS</span>
        <span className="match-row__time">
          {wholeMinutes(match.duration)}dk • {relativeTime(match.timestamp)}
        </span>
      </button>
      {onToggleFeatured && (
        <button
          type="button"
          className={clsx('match-row__star', featured && 'match-row__star--on')}
          title={featured ? 'Vitrinden kaldır' : 'Vitrine ekle'}
          aria-label={featured ? 'Vitrinden kaldır' : 'Vitrine ekle'}
          aria-pressed={featured}
          onClick={() => onToggleFeatured(match)}
        >
          {featured ? '★' : '☆'}
        </button>
      )}
    </li>
  );
}
