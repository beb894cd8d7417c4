import clsx from 'clsx';
import { useState } from 'react';
import { Placeholder } from '../shell/ui/Placeholder';
import { Spinner } from '../shell/ui/Spinner';
import { LolDashboard } from './lol/LolDashboard';
import { RiotLinkPrompt } from './RiotLinkPrompt';
import { TftDashboard } from './tft/TftDashboard';
import { useRiotLink } from './useRiotLink';
import { ValorantDashboard } from './valorant/ValorantDashboard';
import './lfg.css';

// The games whose statistics the page shows for a linked Riot account.
const RIOT_GAMES = [
  { id: 'lol', name: 'League of Legends', emoji: '⚔️', logoUrl: '/game-logos/lol.png' },
  { id: 'valorant', name: 'Valorant', emoji: '🎯', logoUrl: '/game-logos/valorant.jpg' },
  { id: 'tft', name: 'Teamfight Tactics', emoji: '♟️', logoUrl: '/game-logos/tft.jpg' },
] as const;

type GameId = (typeof RIOT_GAMES)[number]['id'];

const DASHBOARDS = { lol: LolDashboard, valorant: ValorantDashboard, tft: TftDashboard };

function GameLogo({ logoUrl, emoji }: { logoUrl: string; emoji: string }) {
  const [failed, setFailed] = useState(false);
  if (failed) return <span className="lfg-games__emoji">{emoji}</span>;
  return <img src={logoUrl} alt="" width={28} height={28} onError={() => setFailed(true)} />;
}

/** The matchmaking page: a game, its statistics dashboard and, in it, the team search. */
export function LfgPage() {
  const [selected, setSelected] = useState<GameId>('lol');
  const link = useRiotLink();
  const game = RIOT_GAMES.find((g) => g.id === selected) ?? RIOT_GAMES[0];
  const Dashboard = DASHBOARDS[game.id];

  return (
    <div className="lfg-page">
      <h1 className="lfg-page__title">🎮 Takım Ara</h1>
      <div className="lfg-games">
        {RIOT_GAMES.map((g) => (
          <button
            key={g.id}
            type="button"
            className={clsx('lfg-games__game', g.id === game.id && 'lfg-games__game--active')}
            aria-pressed={g.id === game.id}
            onClick={() => setSelected(g.id)}
          >
            <GameLogo logoUrl={g.logoUrl} emoji={g.emoji} />
            {g.name}
          </button>
        ))}
      </div>
      {link.status === 'loading' && (
        <div className="stats-loading" aria-busy="true">
          <Spinner size={28} />
        </div>
      )}
      {link.status === 'unlinked' && <RiotLinkPrompt gameName={game.name} />}
      {link.status === 'linked' && (
        <Dashboard
          key={game.id}
          riotName={link.riotName}
          queueForm={<Placeholder name="QueueForm" />}
        />
      )}
    </div>
  );
}
