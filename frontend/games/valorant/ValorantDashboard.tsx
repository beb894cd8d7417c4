import { RankedDashboard } from '../dashboard/RankedDashboard';
import { StatFigure } from '../dashboard/StatFigure';
import type { StatsDashboardProps } from '../dashboard/StatsDashboardFrame';
import { percentOf } from '../riotFormat';
import { riotService } from '../riotService';
import type { ValMatch } from '../riotTypes';
import { ValorantMatchList } from './ValorantMatchList';

const averageAcs = (matches: readonly ValMatch[]) =>
  matches.length === 0
    ? 0
    : Math.round(matches.reduce((sum, m) => sum + (m.acs ?? 0), 0) / matches.length);

/** Valorant statistics of the linked account. */
export function ValorantDashboard(props: StatsDashboardProps) {
  return (
    <RankedDashboard
      {...props}
      readRank={() => riotService.getValProfile().then((a) => a.rank)}
      readMatches={() => riotService.getValMatches(20).then((a) => a.matches)}
      game="Valorant"
      warning="Valorant verisi alınamadı. Sunucunun güncel olduğundan emin olun."
      rankLine={(rank) => ({ queue: 'Competitive', tier: rank.tierName, record: `${rank.rr} RR` })}
      figures={(matches) => (
        <>
          <StatFigure value={`${percentOf(matches, (m) => m.win)}%`} label="Win Rate" />
          <StatFigure value={averageAcs(matches)} label="Ort. ACS" />
          <StatFigure value={matches.length} label="Son Maçlar" />
        </>
      )}
      renderMatches={(matches) => <ValorantMatchList matches={matches} />}
      live
    />
  );
}
