import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import type { MergeCandidate, MergeRequestAnswer, MergeVote } from './types';

/** The voice-merge API: asking, voting, ending, and the lists. */
export const voiceMergeService = {
  async requestMerge(sourceChannelId: string, targetChannelId: string) {
    return (
      await api.post<MergeRequestAnswer>('/voice/merge/request', {
        sourceChannelId,
        targetChannelId,
      })
    ).data;
  },
  async vote(mergeId: string, vote: MergeVote): Promise<unknown> {
    return (await api.post(apiPath`/voice/merge/${mergeId}/vote`, { vote })).data;
  },
  async endMerge(mergeId: string): Promise<unknown> {
    return (await api.post(apiPath`/voice/merge/${mergeId}/end`)).data;
  },
  async getAvailableChannels(): Promise<MergeCandidate[]> {
    return (await api.get<MergeCandidate[]>('/voice/merge/available')).data;
  },
  async getActiveMerge(): Promise<unknown> {
    return (await api.get('/voice/merge/active')).data;
  },
};
