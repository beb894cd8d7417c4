import clsx from 'clsx';
import type { Reactions } from './types';
import { TwemojiImage } from './TwemojiImage';

export interface ReactionPillsProps {
  reactions: Reactions;
  ownId: string | undefined;
  onToggle: (emoji: string) => void;
}

/** A message's reactions in their order: the emoji and how many reacted, the user's own marked. */
export function ReactionPills({ reactions, ownId, onToggle }: ReactionPillsProps) {
  const entries = Object.entries(reactions).filter(([, users]) => users.length > 0);
  if (entries.length === 0) return null;
  return (
    <div className="reactions">
      {entries.map(([emoji, users]) => {
        const mine = !!ownId && users.includes(ownId);
        return (
          <button
            key={emoji}
            type="button"
            className={clsx('reaction', mine && 'reaction--mine')}
            aria-pressed={mine}
            aria-label={`${emoji} ${users.length}`}
            onClick={() => onToggle(emoji)}
          >
            <TwemojiImage emoji={emoji} size={16} />
            <span>{users.length}</span>
          </button>
        );
      })}
    </div>
  );
}
