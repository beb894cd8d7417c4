import { useRef, useState } from 'react';
import { DashboardLoading } from '../dashboard/DashboardLoading';
import { StatsDashboardFrame, type StatsDashboardProps } from '../dashboard/StatsDashboardFrame';
import { riotService } from '../riotService';
import type { LolMatch, LolMatchDetail } from '../riotTypes';
import { LiveGameTab } from './LiveGameTab';
import { LolOverview } from './LolOverview';
import { MatchDetailModal } from './MatchDetailModal';
import { MatchList } from './MatchList';
import { PlayerSearchTab } from './PlayerSearchTab';
import { useFeaturedMatches } from './useFeaturedMatches';
import { useLolDashboardData } from './useLolDashboardData';

/** League of Legends statistics of the linked account. */
export function LolDashboard({ riotName, queueForm, openTeamTab }: StatsDashboardProps) {
  const { loading, profile, matches, liveGame } = useLolDashboardData();
  const { featured, toggle } = useFeaturedMatches();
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
    <StatsDashboardFrame
      openAt={openTeamTab && 'team'}
      panes={[
        {
          id: 'overview',
          label: 'Genel Bakış',
          content: (
            <LolOverview
              riotName={riotName}
              profile={profile}
              matches={matches}
              inGame={!!liveGame}
              {...actions}
            />
          ),
        },
        {
          id: 'history',
          label: 'Maç Geçmişi',
          content: <MatchList matches={matches} empty="Maç geçmişi bulunamadı" {...actions} />,
        },
        { id: 'search', label: 'Oyuncu Ara', content: <PlayerSearchTab /> },
        { id: 'team', label: 'Takım Ara', content: queueForm },
        {
          id: 'live',
          label: liveGame ? '🔴 Canlı Maç' : 'Canlı Maç',
          content: <LiveGameTab game={liveGame} />,
        },
      ]}
    >
      {detail && <MatchDetailModal match={detail} onClose={() => setDetail(null)} />}
    </StatsDashboardFrame>
  );
}
