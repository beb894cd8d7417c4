import { useEffect, useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { useVoiceMergeStore } from './useVoiceMergeStore';
import { voiceMergeService } from './voiceMergeService';

export const REQUEST_WAIT_SECONDS = 30;

/** Gives up the merge on the server too, so that a request the user left cannot start later. */
function giveUp(mergeId: string): void {
  useVoiceMergeStore.getState().setWaitingForVoteResult(false);
  if (mergeId) void voiceMergeService.endMerge(mergeId).catch(() => {});
}

/** The requester waits for the other room's vote: a countdown and the cancel button. */
export function MergeRequesterView({ mergeId }: { mergeId: string }) {
  const t = useT();
  const [remaining, setRemaining] = useState(REQUEST_WAIT_SECONDS);

  useEffect(() => {
    const timer = window.setInterval(() => setRemaining((r) => r - 1), 1000);
    return () => window.clearInterval(timer);
  }, []);

  useEffect(() => {
    if (remaining >= 1) return;
    giveUp(mergeId);
    toast.error(t('voiceMerge.requestExpired', 'Birleştirme isteği zaman aşımına uğradı'));
  }, [remaining, mergeId, t]);

  const shown = Math.max(remaining, 1);
  return (
    <div className="merge-banner" role="status">
      <div className="merge-banner__text">
        <strong>{t('voiceMerge.waitingForVotes', 'Oylama bekleniyor...')}</strong>
        <span>
          {t('voiceMerge.waitingDescription', 'Karşı odadaki kullanıcılar oylama yapıyor')}
        </span>
      </div>
      <span className="merge-banner__seconds">{shown}s</span>
      <div className="merge-banner__bar">
        <div style={{ width: `${(shown / REQUEST_WAIT_SECONDS) * 100}%` }} />
      </div>
      <Button size="sm" variant="secondary" onClick={() => giveUp(mergeId)}>
        {t('voiceMerge.cancelRequest', 'İsteği İptal Et')}
      </Button>
    </div>
  );
}
