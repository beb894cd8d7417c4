import { api } from '../session/api';
import type { VoiceToken } from './types';

const channelPath = (channelId: string) => `/voice/channels/${encodeURIComponent(channelId)}`;

/** The voice API: tokens, presence in a channel, the participant lists and moderation. */
export const voiceService = {
  async getToken(channelId: string): Promise<VoiceToken> {
    return (await api.post<VoiceToken>('/voice/token', { channelId })).data;
  },
  async joinChannel(channelId: string): Promise<unknown> {
    return (await api.post(`${channelPath(channelId)}/join`)).data;
  },
  async leaveChannel(channelId: string): Promise<unknown> {
    return (await api.delete(`${channelPath(channelId)}/leave`)).data;
  },
  async getParticipants(channelId: string): Promise<string[]> {
    return (await api.get<string[]>(`${channelPath(channelId)}/participants`)).data;
  },
  /** Channel id → user ids of every voice and video channel of a server. */
  async getAllParticipants(serverId: string): Promise<Record<string, string[]>> {
    return (
      await api.get<Record<string, string[]>>(
        `/voice/server/${encodeURIComponent(serverId)}/participants`,
      )
    ).data;
  },
  async moveUser(channelId: string, targetUserId: string, fromChannelId: string): Promise<unknown> {
    return (await api.post(`${channelPath(channelId)}/move-user`, { targetUserId, fromChannelId }))
      .data;
  },
  async muteUser(channelId: string, userId: string): Promise<unknown> {
    return (await api.post(`${channelPath(channelId)}/mute-user`, { userId })).data;
  },
  async kickUser(channelId: string, userId: string): Promise<unknown> {
    return (await api.post(`${channelPath(channelId)}/kick-user`, { userId })).data;
  },
};
