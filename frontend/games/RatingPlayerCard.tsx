import clsx from 'clsx';
import { Avatar } from '../shell/ui/Avatar';
import type { MatchPlayer } from './matchmakingTypes';
import {
  RATING_CATEGORIES,
  SCORES,
  type RatingCategory,
  type RatingScores,
} from './ratingCategories';

interface Props {
  player: MatchPlayer;
  scores: RatingScores;
  onChoose: (category: RatingCategory, score: number) => void;
}

/** One player's four categories, each scored with the buttons 1 to 5. */
export function RatingPlayerCard({ player, scores, onChoose }: Props) {
  return (
    <section className="rating-card" aria-label={player.username}>
      <header className="rating-card__player">
        <Avatar src={player.avatarUrl} alt={player.username} size="sm" />
        <strong>{player.username}</strong>
      </header>
      {RATING_CATEGORIES.map((category) => (
        <div
          key={category.id}
          className="rating-card__row"
          role="group"
          aria-label={`${player.username} ${category.name}`}
        >
          <span>
            <span aria-hidden="true">{category.emoji}</span> {category.name}
          </span>
          <span className="rating-card__scores">
            {SCORES.map((score) => (
              <button
                key={score}
                type="button"
                className={clsx(
                  'rating-card__score',
                  scores[category.id] === score && 'rating-card__score--chosen',
                )}
                aria-pressed={scores[category.id] === score}
                onClick={() => onChoose(category.id, score)}
              >
                {score}
              </button>
            ))}
          </span>
        </div>
      ))}
    </section>
  );
}
