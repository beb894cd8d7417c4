import { useState } from 'react';
import { DashboardTabs } from '../dashboard/DashboardTabs';
import { DataWarning } from '../dashboard/DataWarning';
import { NoLiveGame } from '../dashboard/NoLiveGame';
import { StatFigure } from '../dashboard/StatFigure';
import { DashboardLoading } from '../dashboard/DashboardLoading';
import { useRankAndMatches } from '../dashboard/useRankAndMatches';
import type { StatsDashboardProps } from '../lol/LolDashboard';
import { percentOf } from '../riotFormat';
import { riotService } from '../riotService';
import type { ValMatch } from '../riotTypes';
import { ValorantMatchList } from './ValorantMatchList';
import '../dashboard/dashboards.css';

type Tab = 'overview' | 'history' | 'team' | 'live';

const averageAcs = (matches: readonly ValMatch[]) =>
  matches.length === 0
    ? 0
    : Math.round(matches.reduce((sum, m) => sum + (m.acs ?? 0), 0) / matches.length);

/** Valorant statistics of the linked account. */
export function ValorantDashboard({ riotName, queueForm }: StatsDashboardProps) {
  const [tab, setTab] = useState<Tab>('overview');
  const data = useRankAndMatches(
    () => riotService.getValProfile().then((a) => a.rank),
    () => riotService.getValMatches(20).then((a) => a.matches),
  );
  if (data.loading) return <DashboardLoading />;
  const { rank, matches } = data;
  return (
    <div className="stats-dashboard">
      {!rank && matches.length === 0 && (
        <DataWarning text="Valorant verisi alınamadı. Sunucunun güncel olduğundan emin olun." />
      )}
      <DashboardTabs
        active={tab}
        onSelect={setTab}
        tabs={[
          { id: 'overview', label: 'Genel Bakış' },
          { id: 'history', label: 'Maç Geçmişi' },
          { id: 'team', label: 'Takım Ara' },
          { id: 'live', label: 'Canlı Maç' },
        ]}
      />
      <div className="stats-dashboard__body" role="tabpanel">
        {tab === 'overview' && (
          <div className="stats-overview">
            <header className="stats-summoner">
              <div>
                <h2 className="stats-summoner__name">{riotName}</h2>
                <span className="stats-summoner__level">Valorant</span>
              </div>
            </header>
            {rank ? (
              <div className="rank-card">
                <div className="rank-card__text">
                  <span className="rank-card__queue">Competitive</span>
                  <strong className="rank-card__tier">{rank.tierName}</strong>
                  <span className="rank-card__record">{rank.rr} RR</span>
                </div>
              </div>
            ) : (
              <p className="rank-card rank-card--none">Unranked</p>
            )}
            <div className="stats-figures">
              <StatFigure value={`${percentOf(matches, (m) => m.win)}%`} label="Win Rate" />
              <StatFigure value={averageAcs(matches)} label="Ort. ACS" />
              <StatFigure value={matches.length} label="Son Maçlar" />
            </div>
            <h3 className="stats-section__title">Son Maçlar</h3>
            <ValorantMatchList matches={matches.slice(0, 10)} />
          </div>
        )}
        {tab === 'history' && <ValorantMatchList matches={matches} />}
        {tab === 'team' && queueForm}
        {tab === 'live' && <NoLiveGame />}
      </div>
    </div>
  );
}
