import { MergeRequesterView } from './merge/MergeRequesterView';
import { MergedRoomStrip } from './merge/MergedRoomStrip';
import { MergeVoterView } from './merge/MergeVoterView';
import { useVoiceMergeStore } from './merge/useVoiceMergeStore';
import './merge/merge.css';

/** The merge vote of the user's room, the requester's wait, or the running merge. */
export function VoiceMergeVoteBanner() {
  const pending = useVoiceMergeStore((s) => s.pendingVoteRequest);
  const waitingId = useVoiceMergeStore((s) =>
    s.waitingForVoteResult ? (s.waitingMergeId ?? '') : null,
  );
  const merged = useVoiceMergeStore((s) => s.isMerged);
  if (pending) return <MergeVoterView key={pending.mergeId} request={pending} />;
  if (waitingId !== null) return <MergeRequesterView key={waitingId} mergeId={waitingId} />;
  if (merged) return <MergedRoomStrip />;
  return null;
}
