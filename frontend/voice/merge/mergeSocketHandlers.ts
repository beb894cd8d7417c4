import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useVoiceStore } from '../useVoiceStore';
import { allowedMediaAddress } from './mediaAddress';
import type { MergeVoteRequest } from './types';
import { useVoiceMergeStore } from './useVoiceMergeStore';

export const REJECTED_TEXT = 'Birleştirme isteği reddedildi';
export const EXPIRED_TEXT = 'Birleştirme isteği zaman aşımına uğradı';
const APPROVAL_SHARE = 0.66;

/** Accepts needed in a room of `count` users (1 when the count is missing or 0). */
export const votesNeeded = (count: unknown): number =>
  Math.ceil((typeof count === 'number' && count > 0 ? count : 1) * APPROVAL_SHARE);

type Payload = Record<string, unknown>;
const record = (value: unknown): Payload =>
  typeof value === 'object' && value !== null ? (value as Payload) : {};
const text = (value: unknown) => (typeof value === 'string' ? value : undefined);
const count = (value: unknown) => (typeof value === 'number' && value >= 0 ? value : 0);
const ownId = () => useAuthStore.getState().user?.id;
const merge = () => useVoiceMergeStore.getState();

/** The user's entry of a token map: their token and the media-server address to use. */
function tokenOf(map: unknown, userId: string | undefined) {
  if (!userId) return null;
  const entry = record(record(map)[userId]);
  const token = text(entry.token);
  return token ? { token, url: allowedMediaAddress(entry.url) } : null;
}

/** Ends a share of the room being left; a share does not follow the user into another room. */
function stopShare(): void {
  try {
    useVoiceStore.getState().stopScreenShare();
  } catch {
    // The room is left in any case.
  }
}

function endWait(mergeId: string | undefined, message: string): void {
  merge().clearPendingVote();
  const state = merge();
  if (state.waitingForVoteResult && state.waitingMergeId === mergeId) {
    state.setWaitingForVoteResult(false);
    toast.error(message);
  }
}

/** The voice-merge events: the vote, the tally, the start and end of a merged room. */
export const mergeSocketHandlers = {
  'voice:merge:vote_request': (payload: unknown) => {
    const p = record(payload);
    const mergeId = text(p.mergeId);
    if (!mergeId) return;
    const initiator = record(p.initiator);
    const target = record(p.targetChannel);
    if (text(target.id) && text(target.id) === useVoiceStore.getState().activeVoiceChannelId) {
      merge().setPendingVoteRequest({
        mergeId,
        initiator: initiator as unknown as MergeVoteRequest['initiator'],
        sourceServer: record(p.sourceServer) as unknown as MergeVoteRequest['sourceServer'],
        sourceChannel: record(p.sourceChannel) as unknown as MergeVoteRequest['sourceChannel'],
        targetChannel: { id: text(target.id) ?? '' },
        targetParticipantCount: count(p.targetParticipantCount),
        expiresAt: text(p.expiresAt) ?? new Date().toISOString(),
        acceptCount: 0,
        rejectCount: 0,
        totalNeeded: votesNeeded(p.targetParticipantCount),
        userVoted: false,
      });
    }
    if (text(initiator.id) && text(initiator.id) === ownId()) {
      merge().setWaitingForVoteResult(true, mergeId);
    }
  },
  'voice:merge:vote_update': (payload: unknown) => {
    const p = record(payload);
    const mergeId = text(p.mergeId);
    if (!mergeId) return;
    merge().updateVoteTally(
      mergeId,
      count(p.acceptCount),
      count(p.rejectCount),
      count(p.totalNeeded),
    );
  },
  'voice:merge:started': (payload: unknown) => {
    const p = record(payload);
    const me = ownId();
    const mine = tokenOf(p.tokenMap, me);
    const listed = Array.isArray(p.participants) && p.participants.includes(me);
    const room = text(p.livekitRoom);
    if (me && mine && listed && room) {
      stopShare();
      const voice = useVoiceStore.getState();
      merge().setMerged(mine.token, mine.url, room, voice.activeVoiceChannelId ?? '');
      merge().setActiveMerge({
        mergeId: text(p.mergeId) ?? '',
        livekitRoom: room,
        sourceServer: p.sourceServer,
        targetServer: p.targetServer,
        sourceChannel: p.sourceChannel,
        targetChannel: p.targetChannel,
        participants: [],
        createdAt: new Date().toISOString(),
        expiresAt: text(p.expiresAt) ?? null,
      });
    }
    merge().clearPendingVote();
  },
  'voice:merge:rejected': (payload: unknown) =>
    endWait(text(record(payload).mergeId), REJECTED_TEXT),
  'voice:merge:expired': (payload: unknown) => endWait(text(record(payload).mergeId), EXPIRED_TEXT),
  'voice:merge:ended': (payload: unknown) => {
    const p = record(payload);
    // A request withdrawn before the vote ended takes its vote away.
    if (text(p.mergeId) && merge().pendingVoteRequest?.mergeId === text(p.mergeId)) {
      merge().clearPendingVote();
    }
    // Only a user still in the merged room goes back: one who left it stays out of every room.
    const back = tokenOf(p.returnTokenMap, ownId());
    if (merge().isMerged) {
      stopShare();
      if (back) useVoiceStore.getState().setToken(back.token, back.url);
    }
    merge().clearMerge();
  },
  'voice:merge:user_joined': (payload: unknown) => {
    const p = record(payload);
    const userId = text(p.userId);
    if (userId) merge().addParticipant({ id: userId, username: text(p.username) || 'User' });
  },
  'voice:merge:user_left': (payload: unknown) => {
    const userId = text(record(payload).userId);
    if (userId) merge().removeParticipant(userId);
  },
};
