import { create } from 'zustand';
import type { MatchPlayer } from './matchmakingTypes';

/**
 * What the rating dialog rates, copied when it is asked for: the match store is reset right
 * after a leave, and the dialog must still know the match, its players and who the user is.
 */
export interface RatingRequest {
  matchId: string;
  players: MatchPlayer[];
  ownUserId: string | null;
}

interface RatingDialogState {
  /** Asked for, shown once its wait is over (the main layout holds the timer). */
  pending: { request: RatingRequest; delayMs: number } | null;
  shown: RatingRequest | null;
  /** Shows the dialog after a wait; a match already waiting or shown is not asked for twice. */
  openAfter: (request: RatingRequest, delayMs: number) => void;
  openNow: (request: RatingRequest) => void;
  /** Ends the wait: the waiting request is shown. */
  showPending: () => void;
  close: () => void;
  reset: () => void;
}

/** True while the dialog waits for, or shows, that match. */
export function isRatingAskedFor(matchId: string): boolean {
  const { pending, shown } = useRatingDialogStore.getState();
  return pending?.request.matchId === matchId || shown?.matchId === matchId;
}

/** The rating dialog's request, kept apart from the match store and the page. */
export const useRatingDialogStore = create<RatingDialogState>()((set, get) => ({
  pending: null,
  shown: null,
  openAfter: (request, delayMs) => {
    if (isRatingAskedFor(request.matchId)) return;
    set({ pending: { request, delayMs } });
  },
  openNow: (request) => set({ pending: null, shown: request }),
  showPending: () => {
    const { pending } = get();
    if (pending) set({ pending: null, shown: pending.request });
  },
  close: () => set({ shown: null }),
  reset: () => set({ pending: null, shown: null }),
}));
