import type { LolMatch } from '../riotTypes';
import { MatchRow } from './MatchRow';

export interface MatchListActions {
  onOpen?: (match: LolMatch) => void;
  featured?: ReadonlySet<string>;
  onToggleFeatured?: (match: LolMatch) => void;
}

interface Props extends MatchListActions {
  matches: readonly LolMatch[];
  empty: string;
}

/** League match rows, or the given text when there are none. */
export function MatchList({ matches, empty, onOpen, featured, onToggleFeatured }: Props) {
  if (matches.length === 0) return <p className="stats-none">{empty}</p>;
  return (
    <ul className="match-list">
      {matches.map((m) => (
        <MatchRow
          key={m.matchId}
          match={m}
          onOpen={onOpen}
          featured={featured?.has(m.matchId)}
          onToggleFeatured={onToggleFeatured}
        />
      ))}
    </ul>
  );
}
