import { getApiErrorReason } from '../session/apiErrors';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { ratingRequestOf } from './allReadySteps';
import { allReadyArrived, hasStarted } from './matchFlow';
import { matchmakingService } from './matchmakingService';
import type { QueueEntry, QueueJoinForm } from './matchmakingTypes';
import { applyQueueStatus } from './queueStatusSync';
import { useMatchmakingStore } from './useMatchmakingStore';
import { useRatingDialogStore } from './useRatingDialogStore';

const store = () => useMatchmakingStore.getState();

/**
 * Joining, leaving and confirming a match. A failure leaves the form or screen as it was and
 * says so in a toast.
 */
export function useQueueActions() {
  const t = useT();

  const join = async (form: QueueJoinForm): Promise<void> => {
    let entry: QueueEntry;
    try {
      entry = await matchmakingService.joinQueue(form);
    } catch (error) {
      toast.error(getApiErrorReason(error) ?? t('common.error'));
      return;
    }
    // A match found before this answer arrived is kept.
    if (store().queueStatus === 'idle') {
      store().setQueueStatus('queuing');
      store().setQueueTime(0);
    }
    store().setQueueEntry(entry);
  };

  // Leaving a match that started (everyone confirmed) asks for the rating now; leaving one that
  // never started ends it for everyone, and there is nothing to rate.
  const leave = async (): Promise<void> => {
    const { queueStatus, match } = store();
    try {
      await matchmakingService.leaveQueue();
    } catch {
      toast.error(t('common.error'));
      return;
    }
    if ((queueStatus === 'matched' || queueStatus === 'ready') && match && hasStarted(match.id)) {
      const request = ratingRequestOf(match);
      if (request.players.some((p) => p.userId !== request.ownUserId)) {
        useRatingDialogStore.getState().openNow(request);
      }
    }
    store().reset();
  };

  const ready = async (): Promise<void> => {
    const match = store().match;
    if (!match) return;
    let answer: { allReady?: boolean; dmChannelId?: string | null };
    try {
      answer = await matchmakingService.setReady(match.id);
    } catch {
      // The match may have ended meanwhile: the server's word on it shows where the user is.
      toast.error(t('common.error'));
      matchmakingService.getQueueStatus().then(
        (status) => store().match?.id === match.id && applyQueueStatus(status),
        () => {},
      );
      return;
    }
    if (store().match?.id !== match.id) return;
    store().setQueueStatus('ready');
    if (answer.allReady === true)
      allReadyArrived({ matchId: match.id, dmChannelId: answer.dmChannelId });
  };

  return { join, leave, ready };
}
