import { useState, type CSSProperties } from 'react';
import { Button } from '../shell/ui/Button';
import type { LfgGame } from './lfgGames';
import { QueueParty } from './QueueParty';
import { useMatchmakingStore } from './useMatchmakingStore';

const twoDigits = (n: number) => String(n).padStart(2, '0');

/** Seconds as minutes and seconds, two digits each ("01:05"). */
export const formatQueueTime = (seconds: number) =>
  `${twoDigits(Math.floor(seconds / 60))}:${twoDigits(seconds % 60)}`;

/** Waiting in the queue: the time so far, how many others queue, the party, and a way out. */
export function QueueScreen({ game, onLeave }: { game: LfgGame; onLeave: () => Promise<void> }) {
  const queueTime = useMatchmakingStore((s) => s.queueTime);
  const queueCount = useMatchmakingStore((s) => s.queueCount);
  const [leaving, setLeaving] = useState(false);

  const leave = async () => {
    setLeaving(true);
    try {
      await onLeave();
    } finally {
      setLeaving(false);
    }
  };

  return (
    <section
      className="queue-screen"
      aria-live="polite"
      style={{ '--game-color': game.color } as CSSProperties}
    >
      <div className="queue-screen__rings" aria-hidden="true">
        <span className="queue-screen__ring" />
        <span className="queue-screen__ring queue-screen__ring--inner" />
        <span className="queue-screen__emoji">{game.emoji}</span>
      </div>
      <h2 className="queue-screen__title">Eşleşme aranıyor...</h2>
      <p className="queue-screen__time" aria-label="Bekleme süresi">
        {formatQueueTime(queueTime)}
      </p>
      {queueCount > 0 && <p className="queue-screen__count">{queueCount} kişi kuyrukta</p>}
      <Button variant="secondary" loading={leaving} onClick={() => void leave()}>
        İptal Et
      </Button>
      <QueueParty />
    </section>
  );
}
