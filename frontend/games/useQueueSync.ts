import { useEffect } from 'react';
import { matchmakingService } from './matchmakingService';
import { applyQueueStatus } from './queueStatusSync';
import { useMatchmakingStore } from './useMatchmakingStore';

export const QUEUE_TICK_MS = 1_000;
export const QUEUE_POLL_MS = 5_000;

const status = () => useMatchmakingStore.getState().queueStatus;

/**
 * The page's view of the server's queue: one status read when the page opens; while the user
 * queues a one-second clock; and while they queue or wait on a found match, a status poll that
 * catches a missed event. An answer that comes back after the status moved on here is dropped.
 */
export function useQueueSync(): void {
  useEffect(() => {
    let live = true;
    const asked = status();
    matchmakingService.getQueueStatus().then(
      (answer) => live && status() === asked && applyQueueStatus(answer),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  const queuing = useMatchmakingStore((s) => s.queueStatus === 'queuing');
  // A found match that has not started can still end (someone left): the poll catches a missed
  // word of it too.
  const waiting = useMatchmakingStore(
    (s) =>
      s.queueStatus === 'queuing' ||
      ((s.queueStatus === 'matched' || s.queueStatus === 'ready') &&
        !!s.match &&
        s.allReadyMatchId !== s.match.id),
  );
  useEffect(() => {
    if (!queuing) return;
    const tick = setInterval(
      () => useMatchmakingStore.getState().incrementQueueTime(),
      QUEUE_TICK_MS,
    );
    return () => clearInterval(tick);
  }, [queuing]);

  useEffect(() => {
    if (!waiting) return;
    let live = true;
    const poll = setInterval(() => {
      const asked = status();
      const matchId = useMatchmakingStore.getState().match?.id;
      matchmakingService.getQueueStatus().then(
        (answer) =>
          live &&
          status() === asked &&
          useMatchmakingStore.getState().match?.id === matchId &&
          applyQueueStatus(answer, true),
        () => {},
      );
    }, QUEUE_POLL_MS);
    return () => {
      live = false;
      clearInterval(poll);
    };
  }, [waiting]);
}
