import { DashboardLoading } from '../dashboard/DashboardLoading';
import { DataWarning } from '../dashboard/DataWarning';
import { NoLiveGame } from '../dashboard/NoLiveGame';
import { RankedOverview } from '../dashboard/RankedOverview';
import { StatFigure } from '../dashboard/StatFigure';
import { StatsDashboardFrame, type StatsDashboardProps } from '../dashboard/StatsDashboardFrame';
import { useRankAndMatches } from '../dashboard/useRankAndMatches';
import { percentOf } from '../riotFormat';
import { riotService } from '../riotService';
import type { ValMatch } from '../riotTypes';
import { ValorantMatchList } from './ValorantMatchList';

const averageAcs = (matches: readonly ValMatch[]) =>
  matches.length === 0
    ? 0
    : Math.round(matches.reduce((sum, m) => sum + (m.acs ?? 0), 0) / matches.length);

/** Valorant statistics of the linked account. */
export function ValorantDashboard({ riotName, queueForm }: StatsDashboardProps) {
  const data = useRankAndMatches(
    () => riotService.getValProfile().then((a) => a.rank),
    () => riotService.getValMatches(20).then((a) => a.matches),
  );
  if (data.loading) return <DashboardLoading />;
  const { rank, matches } = data;
  const overview = (
    <RankedOverview
      riotName={riotName}
      game="Valorant"
      rank={rank && { queue: 'Competitive', tier: rank.tierName, record: `${rank.rr} RR` }}
      figures={
        <>
          <StatFigure value={`${percentOf(matches, (m) => m.win)}%`} label="Win Rate" />
          <StatFigure value={averageAcs(matches)} label="Ort. ACS" />
          <StatFigure value={matches.length} label="Son Maçlar" />
        </>
      }
      recent={<ValorantMatchList matches={matches.slice(0, 10)} />}
    />
  );
  return (
    <StatsDashboardFrame
      notice={
        !rank &&
        matches.length === 0 && (
          <DataWarning text="Valorant verisi alınamadı. Sunucunun güncel olduğundan emin olun." />
        )
      }
      panes={[
        { id: 'overview', label: 'Genel Bakış', content: overview },
        { id: 'history', label: 'Maç Geçmişi', content: <ValorantMatchList matches={matches} /> },
        { id: 'team', label: 'Takım Ara', content: queueForm },
        { id: 'live', label: 'Canlı Maç', content: <NoLiveGame /> },
      ]}
    />
  );
}
