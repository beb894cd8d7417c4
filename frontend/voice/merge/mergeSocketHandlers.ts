import { registerSocketHandlers } from '../../realtime/socketHandlers';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { onChecked } from '../../shell/records/check';
import { useVoiceStore } from '../useVoiceStore';
import { allowedMediaAddress } from './mediaAddress';
import {
  mergeEndedEventSchema,
  mergeIdEventSchema,
  mergeStartedEventSchema,
  mergeUserEventSchema,
  mergeVoteRequestEventSchema,
  mergeVoteUpdateEventSchema,
} from './records';
import { useVoiceMergeStore } from './useVoiceMergeStore';

export const REJECTED_TEXT = 'Birleştirme isteği reddedildi';
export const EXPIRED_TEXT = 'Birleştirme isteği zaman aşımına uğradı';
const APPROVAL_SHARE = 0.66;

/** Accepts needed in a room of `count` users (1 when the count is missing or 0). */
export const votesNeeded = (count: unknown): number =>
  Math.ceil((typeof count === 'number' && count > 0 ? count : 1) * APPROVAL_SHARE);

const ownId = () => useAuthStore.getState().user?.id;
const merge = () => useVoiceMergeStore.getState();

type TokenMap = Record<string, { token: string; url?: string }>;

/** The user's entry of a token map: their token and the media-server address to use. */
function tokenOf(map: TokenMap, userId: string | undefined) {
  const entry = userId ? map[userId] : undefined;
  return entry ? { token: entry.token, url: allowedMediaAddress(entry.url) } : null;
}

/** Ends a share of the room being left; a share does not follow the user into another room. */
function stopShare(): void {
  try {
    useVoiceStore.getState().stopScreenShare();
  } catch {
    // The room is left in any case.
  }
}

function endWait(mergeId: string, message: string): void {
  merge().clearPendingVote();
  const state = merge();
  if (state.waitingForVoteResult && state.waitingMergeId === mergeId) {
    state.setWaitingForVoteResult(false);
    toast.error(message);
  }
}

/** The voice-merge events: the vote, the tally, the start and end of a merged room. */
export const mergeSocketHandlers = {
  'voice:merge:vote_request': onChecked(
    'voice:merge:vote_request',
    mergeVoteRequestEventSchema,
    (p) => {
      if (p.targetChannel.id === useVoiceStore.getState().activeVoiceChannelId) {
        merge().setPendingVoteRequest({
          mergeId: p.mergeId,
          initiator: p.initiator,
          sourceServer: p.sourceServer,
          sourceChannel: p.sourceChannel,
          targetChannel: p.targetChannel,
          targetParticipantCount: p.targetParticipantCount,
          expiresAt: p.expiresAt ?? new Date().toISOString(),
          acceptCount: 0,
          rejectCount: 0,
          totalNeeded: votesNeeded(p.targetParticipantCount),
          userVoted: false,
        });
      }
      if (p.initiator.id === ownId()) merge().setWaitingForVoteResult(true, p.mergeId);
    },
  ),
  'voice:merge:vote_update': onChecked('voice:merge:vote_update', mergeVoteUpdateEventSchema, (p) =>
    merge().updateVoteTally(p.mergeId, p.acceptCount, p.rejectCount, p.totalNeeded),
  ),
  'voice:merge:started': onChecked('voice:merge:started', mergeStartedEventSchema, (p) => {
    const me = ownId();
    const mine = tokenOf(p.tokenMap, me);
    if (me && mine && p.participants.includes(me)) {
      stopShare();
      const voice = useVoiceStore.getState();
      merge().setMerged(mine.token, mine.url, p.livekitRoom, voice.activeVoiceChannelId ?? '');
      merge().setActiveMerge({
        mergeId: p.mergeId,
        livekitRoom: p.livekitRoom,
        sourceServer: p.sourceServer,
        targetServer: p.targetServer,
        sourceChannel: p.sourceChannel,
        targetChannel: p.targetChannel,
        participants: [],
        createdAt: new Date().toISOString(),
        expiresAt: p.expiresAt,
      });
    }
    merge().clearPendingVote();
  }),
  'voice:merge:rejected': onChecked('voice:merge:rejected', mergeIdEventSchema, (p) =>
    endWait(p.mergeId, REJECTED_TEXT),
  ),
  'voice:merge:expired': onChecked('voice:merge:expired', mergeIdEventSchema, (p) =>
    endWait(p.mergeId, EXPIRED_TEXT),
  ),
  'voice:merge:ended': onChecked('voice:merge:ended', mergeEndedEventSchema, (p) => {
    // A request withdrawn before the vote ended takes its vote away.
    if (p.mergeId && merge().pendingVoteRequest?.mergeId === p.mergeId) merge().clearPendingVote();
    // Only a user still in the merged room goes back: one who left it stays out of every room.
    const back = tokenOf(p.returnTokenMap, ownId());
    if (merge().isMerged) {
      stopShare();
      if (back) useVoiceStore.getState().setToken(back.token, back.url);
    }
    merge().clearMerge();
  }),
  'voice:merge:user_joined': onChecked('voice:merge:user_joined', mergeUserEventSchema, (p) =>
    merge().addParticipant({ id: p.userId, username: p.username || 'User' }),
  ),
  'voice:merge:user_left': onChecked('voice:merge:user_left', mergeUserEventSchema, (p) =>
    merge().removeParticipant(p.userId),
  ),
};

registerSocketHandlers('voiceMerge', mergeSocketHandlers);
