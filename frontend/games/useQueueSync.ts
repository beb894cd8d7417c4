import { useEffect } from 'react';
import { matchmakingService } from './matchmakingService';
import { applyQueueStatus } from './queueStatusSync';
import { useMatchmakingStore } from './useMatchmakingStore';

export const QUEUE_TICK_MS = 1_000;
export const QUEUE_POLL_MS = 5_000;

const status = () => useMatchmakingStore.getState().queueStatus;

/**
 * The page's view of the server's queue: one status read when the page opens, and while the
 * user queues a one-second clock and a status poll that catches a missed event. An answer that
 * comes back after the status moved on here is dropped.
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
  useEffect(() => {
    if (!queuing) return;
    let live = true;
    const tick = setInterval(
      () => useMatchmakingStore.getState().incrementQueueTime(),
      QUEUE_TICK_MS,
    );
    const poll = setInterval(() => {
      matchmakingService.getQueueStatus().then(
        (answer) => live && status() === 'queuing' && applyQueueStatus(answer, true),
        () => {},
      );
    }, QUEUE_POLL_MS);
    return () => {
      live = false;
      clearInterval(tick);
      clearInterval(poll);
    };
  }, [queuing]);
}
