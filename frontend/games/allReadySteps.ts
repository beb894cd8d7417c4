import { useEffect, useRef } from 'react';
import { useNavigate, type NavigateFunction } from 'react-router-dom';
import { useMessageStore } from '../chat/useMessageStore';
import { useServerStore } from '../servers/useServerStore';
import type { Match } from './matchmakingTypes';
import { ownUserId } from './matchPayloads';
import { useMatchmakingStore } from './useMatchmakingStore';
import { isRatingAskedFor, useRatingDialogStore, type RatingRequest } from './useRatingDialogStore';

/** How long after all players are ready the rating dialog opens. */
export const RATING_DELAY_MS = 3_000;

/** A copy of what the rating dialog needs from the match. */
export const ratingRequestOf = (match: Match): RatingRequest => ({
  matchId: match.id,
  players: match.players.map((p) => ({ ...p })),
  ownUserId: ownUserId() ?? null,
});

/** The direct conversation becomes the open one, at home, as "send message" does elsewhere. */
function openConversation(dmChannelId: string, navigate: NavigateFunction): void {
  useServerStore.getState().setActiveServer(null);
  useMessageStore.getState().setActiveDmChannel(dmChannelId);
  void navigate('/');
}

/**
 * Everyone is ready: the match's conversation opens, and the rating dialog a little later,
 * wherever the user is in the app. Bound once by the main layout; the ready answer and the
 * events only mark the match as started. The conversation opens once, as soon as it is known
 * (it may be named after the event that started the match); the rating is asked once.
 */
export function useAllReadySteps(): void {
  const navigate = useNavigate();
  const navigateRef = useRef(navigate);
  useEffect(() => {
    navigateRef.current = navigate;
  });
  const opened = useRef<string | null>(null);
  const started = useMatchmakingStore((s) => s.allReadyMatchId);
  const conversation = useMatchmakingStore((s) => s.dmChannelId ?? s.match?.dmChannelId ?? null);

  useEffect(() => {
    const { match } = useMatchmakingStore.getState();
    if (!started || match?.id !== started) return;
    if (conversation && opened.current !== match.id) {
      opened.current = match.id;
      openConversation(conversation, navigateRef.current);
    }
    if (!isRatingAskedFor(match.id)) {
      useRatingDialogStore.getState().openAfter(ratingRequestOf(match), RATING_DELAY_MS);
    }
  }, [started, conversation]);
}
