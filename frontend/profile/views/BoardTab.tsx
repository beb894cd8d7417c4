import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { featuredMatchService, type FeaturedMatch } from '../featuredMatchService';
import type { FavoriteGame, UserProfile } from '../types';
import { FeaturedMatchRow } from './FeaturedMatchRow';
import { GameLogo } from './GameLogo';

function FeaturedGame({ game }: { game: FavoriteGame }) {
  const cover = resolveCdnUrl(game.coverUrl);
  return (
    <div className="board-game board-game--featured">
      {cover && <img className="board-game__cover" src={cover} alt="" />}
      <div className="board-game__row">
        <GameLogo gameName={game.gameName} size={40} />
        <div>
          <div>{game.gameName}</div>
          {game.quote && <div className="board-game__quote">“{game.quote}”</div>}
        </div>
      </div>
    </div>
  );
}

function GameTile({ game }: { game: FavoriteGame }) {
  const cover = resolveCdnUrl(game.coverUrl);
  return (
    <div className="board-game">
      {cover ? (
        <img className="board-game__thumb" src={cover} alt="" />
      ) : (
        <GameLogo gameName={game.gameName} size={40} />
      )}
      <div>{game.gameName}</div>
    </div>
  );
}

/** The featured matches (removable on one's own board) and the favourite games. */
export function BoardTab({ profile, own }: { profile: UserProfile; own: boolean }) {
  const t = useT();
  const [matches, setMatches] = useState<FeaturedMatch[]>(profile.featuredMatches ?? []);
  const [removing, setRemoving] = useState<string | null>(null);
  const games = profile.favoriteGames ?? [];
  const featured = games.find((g) => g.isFeatured);
  const others = games.filter((g) => g !== featured);

  const remove = async (matchId: string) => {
    setRemoving(matchId);
    try {
      await featuredMatchService.removeFeaturedMatch(matchId);
      setMatches((list) => list.filter((m) => m.matchId !== matchId));
      toast.success('Maç vitrinden kaldırıldı');
    } catch {
      toast.error('Maç kaldırılamadı');
    } finally {
      setRemoving(null);
    }
  };

  if (matches.length === 0 && games.length === 0) {
    return (
      <div className="profile-empty">
        <span aria-hidden="true">📋</span>
        <p>{t('profile.emptyBoard')}</p>
      </div>
    );
  }
  return (
    <div className="profile-board">
      {matches.length > 0 && (
        <section>
          <h3>{t('profile.featuredMatches', 'Vitrin Maçları')}</h3>
          {matches.map((match) => (
            <FeaturedMatchRow
              key={match.id ?? match.matchId}
              match={match}
              removing={removing === match.matchId}
              onRemove={own ? () => void remove(match.matchId) : undefined}
            />
          ))}
        </section>
      )}
      {games.length > 0 && (
        <section>
          <h3>{t('profile.favoriteGames')}</h3>
          {featured && <FeaturedGame game={featured} />}
          <div className="board-games">
            {others.map((game) => (
              <GameTile key={game.id} game={game} />
            ))}
          </div>
        </section>
      )}
    </div>
  );
}
