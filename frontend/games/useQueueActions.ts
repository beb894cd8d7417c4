import { useNavigate } from 'react-router-dom';
import { getApiErrorReason } from '../session/apiErrors';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { ratingRequestOf, runAllReadySteps } from './allReadySteps';
import { matchmakingService } from './matchmakingService';
import type { QueueEntry, QueueJoinForm } from './matchmakingTypes';
import { useMatchmakingStore } from './useMatchmakingStore';
import { useRatingDialogStore } from './useRatingDialogStore';

const store = () => useMatchmakingStore.getState();

/**
 * Joining, leaving and confirming a match. A failure leaves the form or screen as it was and
 * says so in a toast.
 */
export function useQueueActions() {
  const t = useT();
  const navigate = useNavigate();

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

  const leave = async (): Promise<void> => {
    const { queueStatus, match } = store();
    try {
      await matchmakingService.leaveQueue();
    } catch {
      toast.error(t('common.error'));
      return;
    }
    if ((queueStatus === 'matched' || queueStatus === 'ready') && match) {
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
    let allReady: boolean;
    try {
      allReady = (await matchmakingService.setReady(match.id))?.allReady === true;
    } catch {
      toast.error(t('common.error'));
      return;
    }
    if (store().match?.id !== match.id) return;
    store().setQueueStatus('ready');
    if (allReady) runAllReadySteps(navigate);
  };

  return { join, leave, ready };
}
