import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { DmCallToken, VoiceToken } from './types';
import { voiceAnswers } from './voiceRecords';

/** The voice API: tokens, presence in a channel, the participant lists and moderation. */
export const voiceService = {
  async getToken(channelId: string): Promise<VoiceToken> {
    return answerOf(
      voiceAnswers.token,
      api.post('/voice/token', { channelId }),
      'POST /voice/token',
    );
  },
  /** Announces the user in the channel. */
  async joinChannel(channelId: string): Promise<unknown> {
    return (await api.post(apiPath`/voice/channels/${channelId}/join`)).data;
  },
  async leaveChannel(channelId: string): Promise<unknown> {
    return (await api.delete(apiPath`/voice/channels/${channelId}/leave`)).data;
  },
  /** The ids of the users in one voice or video channel. */
  async getParticipants(channelId: string): Promise<string[]> {
    return answerOf(
      voiceAnswers.participants,
      api.get(apiPath`/voice/channels/${channelId}/participants`),
      'GET /voice/channels/{id}/participants',
    );
  },
  /** Every voice and video channel of a server: channel id to the ids of the users in it. */
  async getAllParticipants(serverId: string): Promise<Record<string, string[]>> {
    return answerOf(
      voiceAnswers.allParticipants,
      api.get(apiPath`/voice/server/${serverId}/participants`),
      'GET /voice/server/{id}/participants',
    );
  },
  /** Moves a user from `fromChannelId` into `channelId`. */
  async moveUser(channelId: string, targetUserId: string, fromChannelId: string): Promise<unknown> {
    return (
      await api.post(apiPath`/voice/channels/${channelId}/move-user`, {
        targetUserId,
        fromChannelId,
      })
    ).data;
  },
  /** Server mute. */
  async muteUser(channelId: string, userId: string): Promise<unknown> {
    return (await api.post(apiPath`/voice/channels/${channelId}/mute-user`, { userId })).data;
  },
  /** Removes a user from the room. */
  async kickUser(channelId: string, userId: string): Promise<unknown> {
    return (await api.post(apiPath`/voice/channels/${channelId}/kick-user`, { userId })).data;
  },
  /**
   * Rings the other members of a direct conversation, or joins its call when one runs; answers
   * the caller's room token.
   */
  async startDmCall(dmChannelId: string): Promise<DmCallToken> {
    return answerOf(
      voiceAnswers.dmCall,
      api.post(apiPath`/voice/dm/${dmChannelId}/call`),
      'POST /voice/dm/{id}/call',
    );
  },
  /** Takes an incoming call; answers the callee's room token. */
  async acceptDmCall(dmChannelId: string): Promise<DmCallToken> {
    return answerOf(
      voiceAnswers.dmCall,
      api.post(apiPath`/voice/dm/${dmChannelId}/accept`),
      'POST /voice/dm/{id}/accept',
    );
  },
  async rejectDmCall(dmChannelId: string): Promise<unknown> {
    return (await api.post(apiPath`/voice/dm/${dmChannelId}/reject`)).data;
  },
  async endDmCall(dmChannelId: string): Promise<unknown> {
    return (await api.delete(apiPath`/voice/dm/${dmChannelId}/end`)).data;
  },
};
