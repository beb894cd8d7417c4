import { useState } from 'react';
import { DashboardTabs } from '../dashboard/DashboardTabs';
import { DataWarning } from '../dashboard/DataWarning';
import { StatFigure } from '../dashboard/StatFigure';
import { DashboardLoading } from '../dashboard/DashboardLoading';
import { useRankAndMatches } from '../dashboard/useRankAndMatches';
import type { StatsDashboardProps } from '../lol/LolDashboard';
import { percentOf } from '../riotFormat';
import { riotService } from '../riotService';
import type { TftMatch } from '../riotTypes';
import { TftMatchList } from './TftMatchList';
import '../dashboard/dashboards.css';

type Tab = 'overview' | 'history' | 'team';

const averagePlacement = (matches: readonly TftMatch[]) =>
  matches.length === 0
    ? '0'
    : (matches.reduce((sum, m) => sum + m.placement, 0) / matches.length).toFixed(1);

/** Teamfight Tactics statistics of the linked account. */
export function TftDashboard({ riotName, queueForm }: StatsDashboardProps) {
  const [tab, setTab] = useState<Tab>('overview');
  const data = useRankAndMatches(
    () => riotService.getTftProfile().then((a) => a.rank),
    () => riotService.getTftMatches(20).then((a) => a.matches),
  );
  if (data.loading) return <DashboardLoading />;
  const { rank, matches } = data;
  return (
    <div className="stats-dashboard">
      {!rank && matches.length === 0 && (
        <DataWarning text="TFT verisi alınamadı. Sunucunun güncel olduğundan emin olun." />
      )}
      <DashboardTabs
        active={tab}
        onSelect={setTab}
        tabs={[
          { id: 'overview', label: 'Genel Bakış' },
          { id: 'history', label: 'Maç Geçmişi' },
          { id: 'team', label: 'Takım Ara' },
        ]}
      />
      <div className="stats-dashboard__body" role="tabpanel">
        {tab === 'overview' && (
          <div className="stats-overview">
            <header className="stats-summoner">
              <span className="stats-summoner__emoji" aria-hidden="true">
                ♟️
              </span>
              <div>
                <h2 className="stats-summoner__name">{riotName}</h2>
                <span className="stats-summoner__level">Teamfight Tactics</span>
              </div>
            </header>
            {rank ? (
              <div className="rank-card">
                <div className="rank-card__text">
                  <span className="rank-card__queue">Ranked</span>
                  <strong className="rank-card__tier">
                    {rank.tier} {rank.division}
                  </strong>
                  <span className="rank-card__record">{rank.leaguePoints} LP</span>
                </div>
              </div>
            ) : (
              <p className="rank-card rank-card--none">Unranked</p>
            )}
            <div className="stats-figures">
              <StatFigure value={averagePlacement(matches)} label="Ort. Sıralama" />
              <StatFigure value={`${percentOf(matches, (m) => m.placement <= 4)}%`} label="Top 4" />
              <StatFigure
                value={`${percentOf(matches, (m) => m.placement === 1)}%`}
                label="1. Olma"
              />
              <StatFigure value={matches.length} label="Son Maçlar" />
            </div>
            <h3 className="stats-section__title">Son Maçlar</h3>
            <TftMatchList matches={matches.slice(0, 10)} />
          </div>
        )}
        {tab === 'history' && <TftMatchList matches={matches} />}
        {tab === 'team' && queueForm}
      </div>
    </div>
  );
}
