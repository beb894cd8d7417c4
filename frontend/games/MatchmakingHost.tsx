import { lazy, Suspense, useEffect } from 'react';
import { useAllReadySteps } from './allReadySteps';
import { useMatchmakingStore } from './useMatchmakingStore';
import { useRatingDialogStore, type RatingRequest } from './useRatingDialogStore';

// Fetched the first time a rating is asked for.
const PlayerRatingDialog = lazy(() =>
  import('./PlayerRatingDialog').then((m) => ({ default: m.PlayerRatingDialog })),
);

/**
 * Closing the dialog ends the rated match on this side; a queue or match begun since is left
 * as it is.
 */
function closeRating(request: RatingRequest): void {
  useRatingDialogStore.getState().close();
  const { queueStatus, match, reset } = useMatchmakingStore.getState();
  if (queueStatus === 'queuing' || (match && match.id !== request.matchId)) return;
  reset();
}

/**
 * Matchmaking's part of the main layout: the steps after everyone is ready (the match's
 * conversation, then the rating dialog with its wait), which run wherever the user is and
 * outlive the team-finding page.
 */
export function MatchmakingHost() {
  const pending = useRatingDialogStore((s) => s.pending);
  const shown = useRatingDialogStore((s) => s.shown);
  useAllReadySteps();

  useEffect(() => {
    if (!pending) return;
    const timer = setTimeout(() => useRatingDialogStore.getState().showPending(), pending.delayMs);
    return () => clearTimeout(timer);
  }, [pending]);

  if (!shown) return null;
  return (
    <Suspense fallback={null}>
      <PlayerRatingDialog
        key={shown.matchId}
        matchId={shown.matchId}
        players={shown.players}
        ownUserId={shown.ownUserId}
        onClose={() => closeRating(shown)}
      />
    </Suspense>
  );
}
