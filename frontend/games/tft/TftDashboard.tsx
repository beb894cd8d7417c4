import { DashboardLoading } from '../dashboard/DashboardLoading';
import { DataWarning } from '../dashboard/DataWarning';
import { RankedOverview } from '../dashboard/RankedOverview';
import { StatFigure } from '../dashboard/StatFigure';
import { StatsDashboardFrame, type StatsDashboardProps } from '../dashboard/StatsDashboardFrame';
import { useRankAndMatches } from '../dashboard/useRankAndMatches';
import { percentOf } from '../riotFormat';
import { riotService } from '../riotService';
import type { TftMatch } from '../riotTypes';
import { TftMatchList } from './TftMatchList';

const averagePlacement = (matches: readonly TftMatch[]) =>
  matches.length === 0
    ? '0'
    : (matches.reduce((sum, m) => sum + m.placement, 0) / matches.length).toFixed(1);

/** Teamfight Tactics statistics of the linked account. */
export function TftDashboard({ riotName, queueForm }: StatsDashboardProps) {
  const data = useRankAndMatches(
    () => riotService.getTftProfile().then((a) => a.rank),
    () => riotService.getTftMatches(20).then((a) => a.matches),
  );
  if (data.loading) return <DashboardLoading />;
  const { rank, matches } = data;
  const overview = (
    <RankedOverview
      riotName={riotName}
      game="Teamfight Tactics"
      emoji="♟️"
      rank={
        rank && {
          queue: 'Ranked',
          tier: `${rank.tier} ${rank.division}`,
          record: `${rank.leaguePoints} LP`,
        }
      }
      figures={
        <>
          <StatFigure value={averagePlacement(matches)} label="Ort. Sıralama" />
          <StatFigure value={`${percentOf(matches, (m) => m.placement <= 4)}%`} label="Top 4" />
          <StatFigure value={`${percentOf(matches, (m) => m.placement === 1)}%`} label="1. Olma" />
          <StatFigure value={matches.length} label="Son Maçlar" />
        </>
      }
      recent={<TftMatchList matches={matches.slice(0, 10)} />}
    />
  );
  return (
    <StatsDashboardFrame
      notice={
        !rank &&
        matches.length === 0 && (
          <DataWarning text="TFT verisi alınamadı. Sunucunun güncel olduğundan emin olun." />
        )
      }
      panes={[
        { id: 'overview', label: 'Genel Bakış', content: overview },
        { id: 'history', label: 'Maç Geçmişi', content: <TftMatchList matches={matches} /> },
        { id: 'team', label: 'Takım Ara', content: queueForm },
      ]}
    />
  );
}
