import type { Attachment, DmChannel, Message, MessagePage } from '../chat/types';
import { answerOf, recordOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { listOf } from '../shell/records/check';
import { messagePageSchema } from '../chat/records';
import { dmChannelSchema, dmMessageSchema } from './records';

/** A message of a direct conversation, as the API stores it. */
export type DmMessage = Message;

export interface DmPageParams {
  limit: number;
  /** For older pages: the cursor the previous page gave. */
  cursor?: string;
}

const channelList = listOf(dmChannelSchema);

/** The direct-message endpoints of the API; each answers the response body, errors pass on. */
export const dmService = {
  getMyDmChannels: (): Promise<DmChannel[]> => answerOf(channelList, api.get('/dm'), 'GET /dm'),
  /** The one-to-one channel with that user, new or existing. */
  getOrCreateDmChannel: (targetUserId: string): Promise<DmChannel> =>
    answerOf(dmChannelSchema, api.post('/dm', { targetUserId }), 'POST /dm'),
  createGroupDmChannel: (targetUserIds: string[]): Promise<DmChannel> =>
    answerOf(dmChannelSchema, api.post('/dm/group', { targetUserIds }), 'POST /dm/group'),
  addMemberToChannel: (dmChannelId: string, targetUserId: string): Promise<DmChannel> =>
    answerOf(
      dmChannelSchema,
      api.post(apiPath`/dm/${dmChannelId}/members`, { targetUserId }),
      'POST /dm/{id}/members',
    ),
  markAsRead: async (dmChannelId: string): Promise<void> => {
    await api.post(apiPath`/dm/${dmChannelId}/read`);
  },
  getMessages: (dmChannelId: string, params: DmPageParams): Promise<MessagePage> =>
    answerOf(
      messagePageSchema,
      api.get(apiPath`/dm/${dmChannelId}/messages`, { params }),
      'GET /dm/{id}/messages',
    ),
  sendMessage: (
    dmChannelId: string,
    content: string,
    attachments: Attachment[] = [],
  ): Promise<DmMessage | undefined> =>
    recordOf(
      dmMessageSchema,
      api.post(apiPath`/dm/${dmChannelId}/messages`, { content, attachments }),
      'POST /dm/{id}/messages',
    ),
  /** Takes the user out of a group; the other members hear "dm:member_removed". */
  leaveGroup: async (dmChannelId: string, userId: string): Promise<void> => {
    await api.delete(apiPath`/dm/${dmChannelId}/members/${userId}`);
  },
  deleteMessage: async (dmChannelId: string, messageId: string): Promise<void> => {
    await api.delete(apiPath`/dm/${dmChannelId}/messages/${messageId}`);
  },
};
