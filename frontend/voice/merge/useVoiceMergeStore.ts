import { create } from 'zustand';
import type { MergeParticipant, MergeVoteRequest, VoiceMerge } from './types';

interface MergeFields {
  activeMerge: VoiceMerge | null;
  pendingVoteRequest: MergeVoteRequest | null;
  isMerged: boolean;
  mergeToken: string | null;
  mergeUrl: string | null;
  mergeLivekitRoom: string | null;
  /** The voice channel the user was in when the merge started. */
  originalChannelId: string | null;
  waitingForVoteResult: boolean;
  waitingMergeId: string | null;
}

interface MergeState extends MergeFields {
  setActiveMerge: (merge: VoiceMerge | null) => void;
  setPendingVoteRequest: (request: MergeVoteRequest | null) => void;
  updateVoteTally: (
    mergeId: string,
    acceptCount: number,
    rejectCount: number,
    totalNeeded: number,
  ) => void;
  setMerged: (token: string, url: string, room: string, originalChannelId: string) => void;
  setWaitingForVoteResult: (waiting: boolean, mergeId?: string | null) => void;
  clearMerge: () => void;
  clearPendingVote: () => void;
  addParticipant: (participant: MergeParticipant) => void;
  removeParticipant: (userId: string) => void;
  reset: () => void;
}

const initial = (): MergeFields => ({
  activeMerge: null,
  pendingVoteRequest: null,
  isMerged: false,
  mergeToken: null,
  mergeUrl: null,
  mergeLivekitRoom: null,
  originalChannelId: null,
  waitingForVoteResult: false,
  waitingMergeId: null,
});

export const useVoiceMergeStore = create<MergeState>()((set) => ({
  ...initial(),
  setActiveMerge: (merge) => set({ activeMerge: merge }),
  setPendingVoteRequest: (request) => set({ pendingVoteRequest: request }),
  updateVoteTally: (mergeId, acceptCount, rejectCount, totalNeeded) =>
    set((s) =>
      s.pendingVoteRequest?.mergeId === mergeId
        ? { pendingVoteRequest: { ...s.pendingVoteRequest, acceptCount, rejectCount, totalNeeded } }
        : s,
    ),
  setMerged: (token, url, room, originalChannelId) =>
    set({
      isMerged: true,
      mergeToken: token,
      mergeUrl: url,
      mergeLivekitRoom: room,
      originalChannelId,
      waitingForVoteResult: false,
      waitingMergeId: null,
    }),
  setWaitingForVoteResult: (waiting, mergeId = null) =>
    set({ waitingForVoteResult: waiting, waitingMergeId: mergeId }),
  clearMerge: () => set((s) => ({ ...initial(), pendingVoteRequest: s.pendingVoteRequest })),
  clearPendingVote: () => set({ pendingVoteRequest: null }),
  addParticipant: (participant) =>
    set((s) =>
      !s.activeMerge || s.activeMerge.participants.some((p) => p.id === participant.id)
        ? s
        : {
            activeMerge: {
              ...s.activeMerge,
              participants: [...s.activeMerge.participants, participant],
            },
          },
    ),
  removeParticipant: (userId) =>
    set((s) =>
      s.activeMerge
        ? {
            activeMerge: {
              ...s.activeMerge,
              participants: s.activeMerge.participants.filter((p) => p.id !== userId),
            },
          }
        : s,
    ),
  reset: () => set(initial()),
}));
