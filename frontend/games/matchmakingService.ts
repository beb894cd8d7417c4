import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type {
  LeavePartyAnswer,
  PartyAnswer,
  PlayerRating,
  QueueEntry,
  QueueJoinForm,
  QueueStatusAnswer,
} from './matchmakingTypes';

/** The matchmaking endpoints of the API; each answers the response body, errors pass on. */
export const matchmakingService = {
  joinQueue: async (form: QueueJoinForm) =>
    (await api.post<QueueEntry>('/matchmaking/queue', form)).data,
  leaveQueue: async () => (await api.delete<unknown>('/matchmaking/queue')).data,
  getQueueStatus: async () => (await api.get<QueueStatusAnswer>('/matchmaking/queue/status')).data,
  createParty: async () => (await api.post<PartyAnswer>('/matchmaking/party')).data,
  /** The party, or null when it cannot be read for any reason. */
  getParty: async (partyId: string): Promise<PartyAnswer | null> => {
    try {
      return (await api.get<PartyAnswer>(apiPath`/matchmaking/party/${partyId}`)).data;
    } catch {
      return null;
    }
  },
  inviteToParty: async (partyId: string, targetUserId: string) =>
    (await api.post<unknown>(apiPath`/matchmaking/party/${partyId}/invite`, { targetUserId })).data,
  joinParty: async (partyId: string) =>
    (await api.post<unknown>(apiPath`/matchmaking/party/${partyId}/join`)).data,
  leaveParty: async (partyId: string) =>
    (await api.delete<LeavePartyAnswer>(apiPath`/matchmaking/party/${partyId}/leave`)).data,
  kickFromParty: async (partyId: string, userId: string) =>
    (await api.delete<unknown>(apiPath`/matchmaking/party/${partyId}/kick/${userId}`)).data,
  setReady: async (matchId: string) =>
    (await api.post<{ allReady?: boolean }>(apiPath`/matchmaking/ready/${matchId}`)).data,
  ratePlayer: async (rating: PlayerRating) =>
    (await api.post<unknown>('/matchmaking/rate', rating)).data,
  getBehaviorScore: async (userId: string) =>
    (await api.get<unknown>(apiPath`/matchmaking/score/${userId}`)).data,
};
