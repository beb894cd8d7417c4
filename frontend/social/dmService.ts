import type { DmChannel } from '../chat/useMessageStore';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';

/** A message as the API stores it; the views read the fields they need. */
export interface DmMessage {
  id: string;
  content: string;
  [field: string]: unknown;
}

/** The direct-message endpoints of the API; errors pass to the caller. */
export const dmService = {
  /** The one-to-one channel with that user, new or existing. */
  getOrCreateDmChannel: async (targetUserId: string) =>
    (await api.post<DmChannel>('/dm', { targetUserId })).data,
  sendMessage: async (dmChannelId: string, content: string, attachments: unknown[] = []) =>
    (await api.post<DmMessage>(apiPath`/dm/${dmChannelId}/messages`, { content, attachments }))
      .data,
};
