import type { Attachment, DmChannel, Message, MessagePage } from '../chat/types';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';

/** A message of a direct conversation, as the API stores it. */
export type DmMessage = Message;

export interface DmPageParams {
  limit: number;
  /** For older pages: the cursor the previous page gave. */
  cursor?: string;
}

/** The direct-message endpoints of the API; each answers the response body, errors pass on. */
export const dmService = {
  getMyDmChannels: async () => (await api.get<DmChannel[]>('/dm')).data,
  /** The one-to-one channel with that user, new or existing. */
  getOrCreateDmChannel: async (targetUserId: string) =>
    (await api.post<DmChannel>('/dm', { targetUserId })).data,
  createGroupDmChannel: async (targetUserIds: string[]) =>
    (await api.post<DmChannel>('/dm/group', { targetUserIds })).data,
  addMemberToChannel: async (dmChannelId: string, targetUserId: string) =>
    (await api.post<DmChannel>(apiPath`/dm/${dmChannelId}/members`, { targetUserId })).data,
  markAsRead: async (dmChannelId: string): Promise<void> => {
    await api.post(apiPath`/dm/${dmChannelId}/read`);
  },
  getMessages: async (dmChannelId: string, params: DmPageParams) =>
    (await api.get<MessagePage>(apiPath`/dm/${dmChannelId}/messages`, { params })).data,
  sendMessage: async (dmChannelId: string, content: string, attachments: Attachment[] = []) =>
    (await api.post<DmMessage>(apiPath`/dm/${dmChannelId}/messages`, { content, attachments }))
      .data,
  /** Takes the user out of a group; the other members hear "dm:member_removed". */
  leaveGroup: async (dmChannelId: string, userId: string): Promise<void> => {
    await api.delete(apiPath`/dm/${dmChannelId}/members/${userId}`);
  },
  deleteMessage: async (dmChannelId: string, messageId: string): Promise<void> => {
    await api.delete(apiPath`/dm/${dmChannelId}/messages/${messageId}`);
  },
};
