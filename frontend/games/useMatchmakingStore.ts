import { create } from 'zustand';
import type { Match, QueueEntry, QueueStatus } from './matchmakingTypes';

interface MatchmakingState {
  queueStatus: QueueStatus;
  queueEntry: QueueEntry | null;
  match: Match | null;
  queueCount: number;
  /** Seconds spent in the queue. */
  queueTime: number;
  selectedGame: string;
  partyId: string | null;
  voiceRoomId: string | null;
  dmChannelId: string | null;
  /** The match everyone confirmed: it has started, and its conversation and rating follow. */
  allReadyMatchId: string | null;
  setQueueStatus: (queueStatus: QueueStatus) => void;
  setQueueEntry: (queueEntry: QueueEntry | null) => void;
  setMatch: (match: Match | null) => void;
  setQueueCount: (queueCount: number) => void;
  setQueueTime: (queueTime: number) => void;
  setSelectedGame: (selectedGame: string) => void;
  setPartyId: (partyId: string | null) => void;
  setVoiceRoomId: (voiceRoomId: string | null) => void;
  setDmChannelId: (dmChannelId: string | null) => void;
  setAllReadyMatchId: (matchId: string | null) => void;
  incrementQueueTime: () => void;
  /** Marks that player of the match ready. */
  updateReadyPlayer: (userId: string) => void;
  /** Back to the start, keeping the chosen game. */
  reset: () => void;
}

const initial = {
  queueStatus: 'idle' as QueueStatus,
  queueEntry: null,
  match: null,
  queueCount: 0,
  queueTime: 0,
  partyId: null,
  voiceRoomId: null,
  dmChannelId: null,
  allReadyMatchId: null,
};

/** The user's place in matchmaking: queue, found match and ready check. */
export const useMatchmakingStore = create<MatchmakingState>()((set) => ({
  ...initial,
  selectedGame: 'lol',
  setQueueStatus: (queueStatus) => set({ queueStatus }),
  setQueueEntry: (queueEntry) => set({ queueEntry }),
  setMatch: (match) => set({ match }),
  setQueueCount: (queueCount) => set({ queueCount }),
  setQueueTime: (queueTime) => set({ queueTime }),
  setSelectedGame: (selectedGame) => set({ selectedGame }),
  setPartyId: (partyId) => set({ partyId }),
  setVoiceRoomId: (voiceRoomId) => set({ voiceRoomId }),
  setDmChannelId: (dmChannelId) => set({ dmChannelId }),
  setAllReadyMatchId: (allReadyMatchId) => set({ allReadyMatchId }),
  incrementQueueTime: () => set((s) => ({ queueTime: s.queueTime + 1 })),
  updateReadyPlayer: (userId) =>
    set((s) => {
      if (!s.match || !Array.isArray(s.match.players)) return s;
      if (!s.match.players.some((p) => p.userId === userId && !p.ready)) return s;
      const players = s.match.players.map((p) => (p.userId === userId ? { ...p, ready: true } : p));
      return { match: { ...s.match, players } };
    }),
  reset: () => set({ ...initial }),
}));

/** The matchmaking state of a new session: nothing queued, the first game chosen. */
export function resetMatchmaking(): void {
  useMatchmakingStore.getState().reset();
  useMatchmakingStore.getState().setSelectedGame('lol');
}
