import { api } from '../session/api';
import { apiPath } from '../session/apiPath';

/** The voice endpoints of the API; errors pass to the caller. */
export const voiceService = {
  /** The ids of the users in one voice or video channel. */
  getParticipants: async (channelId: string) =>
    (await api.get<string[]>(apiPath`/voice/channels/${channelId}/participants`)).data,
  /** Every voice and video channel of a server: channel id to the ids of the users in it. */
  getAllParticipants: async (serverId: string) =>
    (await api.get<Record<string, string[]>>(apiPath`/voice/server/${serverId}/participants`)).data,
};
