import { useState } from 'react';
import { championImageUrl } from '../../games/lolImages';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import type { FeaturedMatch } from '../featuredMatchService';
import { matchLine } from './kda';
import { queueLabel } from '../../games/riotFormat';

export interface FeaturedMatchRowProps {
  match: FeaturedMatch;
  /** Shown on the owner's own board: removes the match from it. */
  onRemove?: () => void;
  removing?: boolean;
}

/** One match on a profile board: champion, result, mode and the score line. */
export function FeaturedMatchRow({ match, onRemove, removing = false }: FeaturedMatchRowProps) {
  const [iconFailed, setIconFailed] = useState(false);
  const icon = iconFailed
    ? championImageUrl(match.champion)
    : (resolveCdnUrl(match.championIcon) ?? championImageUrl(match.champion));
  return (
    <div className={match.win ? 'featured-match' : 'featured-match featured-match--loss'}>
      <img className="featured-match__icon" src={icon} alt="" onError={() => setIconFailed(true)} />
      <div className="featured-match__body">
        <div className="featured-match__head">
          <span className="featured-match__champion">{match.champion}</span>
          <span className="featured-match__result">{match.win ? 'W' : 'L'}</span>
          <span className="featured-match__mode">{queueLabel(match.gameMode)}</span>
        </div>
        <div className="featured-match__line">{matchLine(match)}</div>
      </div>
      {onRemove && (
        <button
          type="button"
          className="featured-match__remove"
          title="Vitrinden kaldır"
          aria-label="Vitrinden kaldır"
          disabled={removing}
          onClick={onRemove}
        >
          ×
        </button>
      )}
    </div>
  );
}
