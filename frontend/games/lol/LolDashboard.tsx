import { useRef, useState, type ReactNode } from 'react';
import { DashboardLoading } from '../dashboard/DashboardLoading';
import { DashboardTabs } from '../dashboard/DashboardTabs';
import { riotService } from '../riotService';
import type { LolMatch, LolMatchDetail } from '../riotTypes';
import { LiveGameTab } from './LiveGameTab';
import { LolOverview } from './LolOverview';
import { MatchDetailModal } from './MatchDetailModal';
import { MatchList } from './MatchList';
import { PlayerSearchTab } from './PlayerSearchTab';
import { useFeaturedMatches } from './useFeaturedMatches';
import { useLolDashboardData } from './useLolDashboardData';
import '../dashboard/dashboards.css';

type Tab = 'overview' | 'history' | 'search' | 'team' | 'live';

export interface StatsDashboardProps {
  /** The linked Riot account's name. */
  riotName: string;
  /** The team-finding form shown in the "Takım Ara" tab. */
  queueForm?: ReactNode;
}

/** League of Legends statistics of the linked account. */
export function LolDashboard({ riotName, queueForm }: StatsDashboardProps) {
  const { loading, profile, matches, liveGame } = useLolDashboardData();
  const { featured, toggle } = useFeaturedMatches();
  const [tab, setTab] = useState<Tab>('overview');
  const [detail, setDetail] = useState<LolMatchDetail | null>(null);
  const opening = useRef(0);

  // A failing request opens nothing.
  const openMatch = (match: LolMatch) => {
    const mine = ++opening.current;
    riotService.getLoLMatchDetail(match.matchId).then(
      (answer) => mine === opening.current && answer.match && setDetail(answer.match),
      () => {},
    );
  };

  if (loading) {
    return <DashboardLoading />;
  }

  const actions = {
    onOpen: openMatch,
    featured,
    onToggleFeatured: (m: LolMatch) => void toggle(m),
  };
  return (
    <div className="stats-dashboard">
      <DashboardTabs
        active={tab}
        onSelect={setTab}
        tabs={[
          { id: 'overview', label: 'Genel Bakış' },
          { id: 'history', label: 'Maç Geçmişi' },
          { id: 'search', label: 'Oyuncu Ara' },
          { id: 'team', label: 'Takım Ara' },
          { id: 'live', label: liveGame ? '🔴 Canlı Maç' : 'Canlı Maç' },
        ]}
      />
      <div className="stats-dashboard__body" role="tabpanel">
        {tab === 'overview' && (
          <LolOverview
            riotName={riotName}
            profile={profile}
            matches={matches}
            inGame={!!liveGame}
            {...actions}
          />
        )}
        {tab === 'history' && (
          <MatchList matches={matches} empty="Maç geçmişi bulunamadı" {...actions} />
        )}
        {tab === 'search' && <PlayerSearchTab />}
        {tab === 'team' && queueForm}
        {tab === 'live' && <LiveGameTab game={liveGame} />}
      </div>
      {detail && <MatchDetailModal match={detail} onClose={() => setDetail(null)} />}
    </div>
  );
}
