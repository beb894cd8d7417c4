import type { NavigateFunction } from 'react-router-dom';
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
 * Everyone is ready: the match's conversation opens, and the rating dialog a little later. The
 * ready answer and the event both lead here; a match runs the steps once.
 */
export function runAllReadySteps(navigate: NavigateFunction): void {
  const { match, dmChannelId } = useMatchmakingStore.getState();
  if (!match || isRatingAskedFor(match.id)) return;
  const conversation = dmChannelId ?? match.dmChannelId;
  if (conversation) openConversation(conversation, navigate);
  useRatingDialogStore.getState().openAfter(ratingRequestOf(match), RATING_DELAY_MS);
}
