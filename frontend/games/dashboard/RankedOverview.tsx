import type { ReactNode } from 'react';

export interface RankLine {
  queue: string;
  tier: string;
  record: string;
}

export interface RankedOverviewProps {
  riotName: string;
  /** The game's name under the account's. */
  game: string;
  emoji?: string;
  rank: RankLine | null;
  /** The stat figures. */
  figures: ReactNode;
  /** The list of the last matches. */
  recent: ReactNode;
}

/** The account, its rank card, its figures and its last matches. */
export function RankedOverview({
  riotName,
  game,
  emoji,
  rank,
  figures,
  recent,
}: RankedOverviewProps) {
  return (
    <div className="stats-overview">
      <header className="stats-summoner">
        {emoji && (
          <span className="stats-summoner__emoji" aria-hidden="true">
            {emoji}
          </span>
        )}
        <div>
          <h2 className="stats-summoner__name">{riotName}</h2>
          <span className="stats-summoner__level">{game}</span>
        </div>
      </header>
      {rank ? (
        <div className="rank-card">
          <div className="rank-card__text">
            <span className="rank-card__queue">{rank.queue}</span>
            <strong>{rank.tier}</strong>
            <span className="rank-card__record">{rank.record}</span>
          </div>
        </div>
      ) : (
        <p className="rank-card rank-card--none">Unranked</p>
      )}
      <div className="stats-figures">{figures}</div>
      <h3 className="stats-section__title">Son Maçlar</h3>
      {recent}
    </div>
  );
}
