import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { matchmakingAnswers as answers } from './matchmakingRecords';
import type { PartyAnswer, PlayerRating, QueueJoinForm } from './matchmakingTypes';

/** The matchmaking endpoints of the API; each answers the response body, errors pass on. */
export const matchmakingService = {
  joinQueue: (form: QueueJoinForm) =>
    answerOf(answers.queueEntry, api.post('/matchmaking/queue', form), 'POST /matchmaking/queue'),
  leaveQueue: async () => (await api.delete<unknown>('/matchmaking/queue')).data,
  getQueueStatus: () =>
    answerOf(
      answers.queueStatus,
      api.get('/matchmaking/queue/status'),
      'GET /matchmaking/queue/status',
    ),
  createParty: () =>
    answerOf(answers.party, api.post('/matchmaking/party'), 'POST /matchmaking/party'),
  /** The party, or null when it cannot be read for any reason. */
  getParty: async (partyId: string): Promise<PartyAnswer | null> => {
    try {
      return await answerOf(
        answers.party,
        api.get(apiPath`/matchmaking/party/${partyId}`),
        'GET /matchmaking/party/{id}',
      );
    } catch {
      return null;
    }
  },
  inviteToParty: async (partyId: string, targetUserId: string) =>
    (await api.post<unknown>(apiPath`/matchmaking/party/${partyId}/invite`, { targetUserId })).data,
  joinParty: async (partyId: string) =>
    (await api.post<unknown>(apiPath`/matchmaking/party/${partyId}/join`)).data,
  leaveParty: (partyId: string) =>
    answerOf(
      answers.leaveParty,
      api.delete(apiPath`/matchmaking/party/${partyId}/leave`),
      'DELETE /matchmaking/party/{id}/leave',
    ),
  kickFromParty: async (partyId: string, userId: string) =>
    (await api.delete<unknown>(apiPath`/matchmaking/party/${partyId}/kick/${userId}`)).data,
  setReady: (matchId: string) =>
    answerOf(
      answers.ready,
      api.post(apiPath`/matchmaking/ready/${matchId}`),
      'POST /matchmaking/ready/{id}',
    ),
  ratePlayer: async (rating: PlayerRating) =>
    (await api.post<unknown>('/matchmaking/rate', rating)).data,
  getBehaviorScore: async (userId: string) =>
    (await api.get<unknown>(apiPath`/matchmaking/score/${userId}`)).data,
};
