import { RankedDashboard } from '../dashboard/RankedDashboard';
import { StatFigure } from '../dashboard/StatFigure';
import type { StatsDashboardProps } from '../dashboard/StatsDashboardFrame';
import { percentOf } from '../riotFormat';
import { riotService } from '../riotService';
import type { TftMatch } from '../riotTypes';
import { TftMatchList } from './TftMatchList';

const averagePlacement = (matches: readonly TftMatch[]) =>
  matches.length === 0
    ? '0'
    : (matches.reduce((sum, m) => sum + m.placement, 0) / matches.length).toFixed(1);

/** Teamfight Tactics statistics of the linked account. */
export function TftDashboard(props: StatsDashboardProps) {
  return (
    <RankedDashboard
      {...props}
      readRank={() => riotService.getTftProfile().then((a) => a.rank)}
      readMatches={() => riotService.getTftMatches(20).then((a) => a.matches)}
      game="Teamfight Tactics"
      emoji="♟️"
      warning="TFT verisi alınamadı. Sunucunun güncel olduğundan emin olun."
      rankLine={(rank) => ({
        queue: 'Ranked',
        tier: `${rank.tier} ${rank.division}`,
        record: `${rank.leaguePoints} LP`,
      })}
      figures={(matches) => (
        <>
          <StatFigure value={averagePlacement(matches)} label="Ort. Sıralama" />
          <StatFigure value={`${percentOf(matches, (m) => m.placement <= 4)}%`} label="Top 4" />
          <StatFigure value={`${percentOf(matches, (m) => m.placement === 1)}%`} label="1. Olma" />
          <StatFigure value={matches.length} label="Son Maçlar" />
        </>
      )}
      renderMatches={(matches) => <TftMatchList matches={matches} />}
    />
  );
}
