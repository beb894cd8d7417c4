import { useRef, useState } from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { Button } from '../shell/ui/Button';
import { Modal } from '../shell/ui/Modal';
import { matchmakingService } from './matchmakingService';
import type { MatchPlayer } from './matchmakingTypes';
import { DEFAULT_SCORE, RATING_CATEGORIES, type RatingScores } from './ratingCategories';
import { RatingPlayerCard } from './RatingPlayerCard';
import './matchmaking.css';

interface Props {
  matchId: string;
  players: MatchPlayer[];
  ownUserId: string | null;
  onClose: () => void;
}

type Chosen = Record<string, Partial<RatingScores>>;

const scoresOf = (chosen: Partial<RatingScores> | undefined): RatingScores =>
  Object.fromEntries(
    RATING_CATEGORIES.map((c) => [c.id, chosen?.[c.id] ?? DEFAULT_SCORE]),
  ) as RatingScores;

/**
 * Rates the other players of a match. The ratings go one after another and stop at the first
 * failure; the dialog then stays open with its scores, and sending again skips the players
 * whose rating is stored already.
 */
export function PlayerRatingDialog({ matchId, players, ownUserId, onClose }: Props) {
  const others = players.filter((p) => p.userId !== ownUserId);
  const [chosen, setChosen] = useState<Chosen>({});
  const [sending, setSending] = useState(false);
  const rated = useRef(new Set<string>());

  const choose = (userId: string, category: keyof RatingScores, score: number) =>
    setChosen((c) => ({ ...c, [userId]: { ...c[userId], [category]: score } }));

  const send = async () => {
    setSending(true);
    for (const player of others) {
      if (rated.current.has(player.userId)) continue;
      try {
        await matchmakingService.ratePlayer({
          matchId,
          targetId: player.userId,
          ...scoresOf(chosen[player.userId]),
        });
        rated.current.add(player.userId);
      } catch {
        setSending(false);
        toast.error('Oylama gönderilemedi');
        return;
      }
    }
    toast.success('Oylamanız kaydedildi! 🏅');
    onClose();
  };

  return (
    <Modal open onClose={onClose} title="🏅 Takım Arkadaşlarını Oyla" width="lg">
      <div className="rating-dialog">
        <p className="rating-dialog__subtitle">Oyun sonrası değerlendirme</p>
        <div className="rating-dialog__players">
          {others.map((player) => (
            <RatingPlayerCard
              key={player.userId}
              player={player}
              scores={scoresOf(chosen[player.userId])}
              onChoose={(category, score) => choose(player.userId, category, score)}
            />
          ))}
        </div>
        <div className="rating-dialog__actions">
          <Button variant="ghost" onClick={onClose}>
            Atla
          </Button>
          <Button disabled={sending} onClick={() => void send()}>
            {sending ? '...' : 'Gönder'}
          </Button>
        </div>
      </div>
    </Modal>
  );
}
