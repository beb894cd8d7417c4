import { answerOf } from '../../session/answers';
import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import { mergeAnswers } from './mergeAnswers';
import type { MergeCandidate, MergeRequestAnswer, MergeVote } from './types';

/** The voice-merge API: asking, voting, ending, and the lists. */
export const voiceMergeService = {
  requestMerge(sourceChannelId: string, targetChannelId: string): Promise<MergeRequestAnswer> {
    return answerOf(
      mergeAnswers.request,
      api.post('/voice/merge/request', { sourceChannelId, targetChannelId }),
      'POST /voice/merge/request',
    );
  },
  async vote(mergeId: string, vote: MergeVote): Promise<unknown> {
    return (await api.post(apiPath`/voice/merge/${mergeId}/vote`, { vote })).data;
  },
  async endMerge(mergeId: string): Promise<unknown> {
    return (await api.post(apiPath`/voice/merge/${mergeId}/end`)).data;
  },
  getAvailableChannels(): Promise<MergeCandidate[]> {
    return answerOf(
      mergeAnswers.candidates,
      api.get('/voice/merge/available'),
      'GET /voice/merge/available',
    );
  },
  async getActiveMerge(): Promise<unknown> {
    return (await api.get('/voice/merge/active')).data;
  },
};
