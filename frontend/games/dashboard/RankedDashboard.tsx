import type { ReactNode } from 'react';
import { DashboardLoading } from './DashboardLoading';
import { NoLiveGame } from './NoLiveGame';
import { RankedOverview, type RankLine } from './RankedOverview';
import { StatsDashboardFrame, type StatsDashboardProps } from './StatsDashboardFrame';
import { useRankAndMatches } from './useRankAndMatches';

export interface RankedDashboardProps<R, M> extends StatsDashboardProps {
  readRank: () => Promise<R | null | undefined>;
  readMatches: () => Promise<M[] | null | undefined>;
  /** The game's name under the account's. */
  game: string;
  emoji?: string;
  /** The warning when neither the rank nor the matches came. */
  warning: string;
  rankLine: (rank: R) => RankLine;
  /** The stat figures of the matches. */
  figures: (matches: M[]) => ReactNode;
  renderMatches: (matches: M[]) => ReactNode;
  /** Whether a "Canlı Maç" tab follows (it shows no live game). */
  live?: boolean;
}

/** A game's rank and last matches: the overview, the match history and the team search. */
export function RankedDashboard<R, M>(props: RankedDashboardProps<R, M>) {
  const data = useRankAndMatches(props.readRank, props.readMatches);
  if (data.loading) return <DashboardLoading />;
  const { rank, matches } = data;
  const overview = (
    <RankedOverview
      riotName={props.riotName}
      game={props.game}
      emoji={props.emoji}
      rank={rank && props.rankLine(rank)}
      figures={props.figures(matches)}
      recent={props.renderMatches(matches.slice(0, 10))}
    />
  );
  return (
    <StatsDashboardFrame
      warning={!rank && matches.length === 0 && props.warning}
      openAt={props.openTeamTab && 'team'}
      panes={[
        { id: 'overview', label: 'Genel Bakış', content: overview },
        { id: 'history', label: 'Maç Geçmişi', content: props.renderMatches(matches) },
        { id: 'team', label: 'Takım Ara', content: props.queueForm },
        ...(props.live
          ? [{ id: 'live' as const, label: 'Canlı Maç', content: <NoLiveGame /> }]
          : []),
      ]}
    />
  );
}
