import { useState } from 'react';
import { DashboardLoading } from './dashboard/DashboardLoading';
import { ComingSoon } from './ComingSoon';
import { GameSelector } from './GameSelector';
import { hasTeamFinding, lfgGameOf } from './lfgGames';
import { LolDashboard } from './lol/LolDashboard';
import { MatchFoundScreen } from './MatchFoundScreen';
import { ownUserId } from './matchPayloads';
import { PartyInvites } from './PartyInvites';
import { QueueForm } from './QueueForm';
import { QueueScreen } from './QueueScreen';
import { RiotLinkPrompt } from './RiotLinkPrompt';
import { TftDashboard } from './tft/TftDashboard';
import { useMatchmakingStore } from './useMatchmakingStore';
import { usePageMatchHandlers } from './usePageMatchHandlers';
import { useQueueActions } from './useQueueActions';
import { useQueueSync } from './useQueueSync';
import { useRiotLink } from './useRiotLink';
import { ValorantDashboard } from './valorant/ValorantDashboard';
import './lfg.css';
import './matchmaking.css';

const DASHBOARDS: Partial<Record<string, typeof LolDashboard>> = {
  lol: LolDashboard,
  valorant: ValorantDashboard,
  tft: TftDashboard,
};

/** The team-finding page: a game, its statistics dashboard with the search, queue and match. */
export function LfgPage() {
  const selectedGame = useMatchmakingStore((s) => s.selectedGame);
  const setSelectedGame = useMatchmakingStore((s) => s.setSelectedGame);
  const queueStatus = useMatchmakingStore((s) => s.queueStatus);
  const match = useMatchmakingStore((s) => s.match);
  const entryGame = useMatchmakingStore((s) => s.queueEntry?.game);
  const link = useRiotLink();
  useQueueSync();
  usePageMatchHandlers();
  const actions = useQueueActions();
  // Back from a search or a match (left, cancelled, ended), the form is where the user was.
  const [seenStatus, setSeenStatus] = useState(queueStatus);
  const [backFromSearch, setBackFromSearch] = useState(false);
  if (seenStatus !== queueStatus) {
    setSeenStatus(queueStatus);
    setBackFromSearch(queueStatus === 'idle');
  }

  const game = lfgGameOf(selectedGame);
  // The queue and match screens show the game the user queued for.
  const queuedGame = lfgGameOf(match?.game ?? entryGame ?? game.id);
  const Dashboard = DASHBOARDS[game.id];

  let body;
  if (queueStatus === 'queuing') {
    body = <QueueScreen game={queuedGame} onLeave={actions.leave} />;
  } else if ((queueStatus === 'matched' || queueStatus === 'ready') && match) {
    const me = ownUserId();
    body = (
      <MatchFoundScreen
        game={queuedGame}
        match={match}
        confirmed={queueStatus === 'ready' || match.players.some((p) => p.userId === me && p.ready)}
        onReady={actions.ready}
        onLeave={actions.leave}
      />
    );
  } else if (!hasTeamFinding(game) || !Dashboard) {
    body = <ComingSoon game={game} />;
  } else if (link.status === 'loading') {
    body = <DashboardLoading />;
  } else if (link.status === 'unlinked') {
    body = <RiotLinkPrompt gameName={game.name} />;
  } else {
    body = (
      <Dashboard
        key={game.id}
        riotName={link.riotName}
        openTeamTab={backFromSearch}
        queueForm={<QueueForm game={game} onJoin={actions.join} />}
      />
    );
  }

  return (
    <div className="lfg-page">
      <h1 className="lfg-page__title">🎮 Takım Ara</h1>
      <GameSelector selected={game.id} onSelect={setSelectedGame} />
      <PartyInvites />
      {body}
    </div>
  );
}
