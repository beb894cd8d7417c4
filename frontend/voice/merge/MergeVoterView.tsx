import { useEffect, useState } from 'react';
import { getApiErrorReason } from '../../session/apiErrors';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Avatar } from '../../shell/ui/Avatar';
import { Button } from '../../shell/ui/Button';
import type { MergeVote, MergeVoteRequest } from './types';
import { useVoiceMergeStore } from './useVoiceMergeStore';
import { voiceMergeService } from './voiceMergeService';

const VOTE_SECONDS = 30;
const secondsLeft = (expiresAt: string) =>
  Math.max(0, Math.ceil((Date.parse(expiresAt) - Date.now()) / 1000)) || 0;

/** A member of the target room votes on the merge. */
export function MergeVoterView({ request }: { request: MergeVoteRequest }) {
  const t = useT();
  const [remaining, setRemaining] = useState(() => secondsLeft(request.expiresAt));
  const [voting, setVoting] = useState(false);
  const [voted, setVoted] = useState(request.userVoted);

  useEffect(() => {
    const timer = window.setInterval(() => setRemaining(secondsLeft(request.expiresAt)), 1000);
    return () => window.clearInterval(timer);
  }, [request.expiresAt]);

  useEffect(() => {
    if (remaining === 0) useVoiceMergeStore.getState().clearPendingVote();
  }, [remaining]);

  const vote = async (choice: MergeVote) => {
    setVoting(true);
    try {
      await voiceMergeService.vote(request.mergeId, choice);
      setVoted(true);
    } catch (error) {
      toast.error(getApiErrorReason(error) ?? t('common.error'));
    } finally {
      setVoting(false);
    }
  };

  const user = request.initiator.displayName || request.initiator.username;
  const share =
    request.totalNeeded > 0 ? Math.min(100, (request.acceptCount / request.totalNeeded) * 100) : 0;
  return (
    <div className="merge-banner" role="alertdialog" aria-label={user}>
      <Avatar src={request.sourceServer.iconUrl} alt={request.sourceServer.name} size="sm" />
      <div className="merge-banner__text">
        <strong>{t('voiceMerge.incomingVote', { user })}</strong>
        <span>{`${request.sourceServer.name} — ${request.sourceChannel.name}`}</span>
        <span>
          {t('voiceMerge.voteStatus', {
            acceptCount: request.acceptCount,
            totalNeeded: request.totalNeeded,
          })}{' '}
          · {t('voiceMerge.voteRequired')}
        </span>
        <div className="merge-banner__bar merge-banner__bar--tally">
          <div style={{ width: `${share}%` }} />
        </div>
      </div>
      {voted ? (
        <span className="merge-banner__counted">{t('voiceMerge.voteCounted')}</span>
      ) : (
        <div className="merge-banner__buttons">
          <Button size="sm" disabled={voting} onClick={() => void vote('ACCEPT')}>
            {t('voiceMerge.voteAccept')}
          </Button>
          <Button size="sm" variant="danger" disabled={voting} onClick={() => void vote('REJECT')}>
            {t('voiceMerge.voteReject')}
          </Button>
        </div>
      )}
      <div className="merge-banner__bar">
        <div style={{ width: `${Math.min(100, (remaining / VOTE_SECONDS) * 100)}%` }} />
      </div>
    </div>
  );
}
