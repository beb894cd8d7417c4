import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { Attachment, Message, MessagePage } from './types';

export interface MessageQuery {
  limit: number;
  /** The cursor of an older page. */
  cursor?: string;
}

export interface SendMessageBody {
  content: string;
  attachments?: Attachment[];
  replyToId?: string;
}

export interface PinAnswer {
  pinnedAt: string;
  pinnedById: string;
}

/** Channel messages on the API; every method answers the body and passes errors on. */
export const messageService = {
  getMessages: async (channelId: string, params: MessageQuery) =>
    (await api.get<MessagePage>(apiPath`/channels/${channelId}/messages`, { params })).data,
  sendMessage: async (channelId: string, body: SendMessageBody) =>
    (await api.post<Message>(apiPath`/channels/${channelId}/messages`, body)).data,
  // The channel id is not part of the message paths; the views pass it for symmetry.
  editMessage: async (_channelId: string, messageId: string, body: { content: string }) =>
    (await api.patch<Message>(apiPath`/channels/messages/${messageId}`, body)).data,
  deleteMessage: async (_channelId: string, messageId: string) => {
    await api.delete(apiPath`/channels/messages/${messageId}`);
  },
  addReaction: async (_channelId: string, messageId: string, emoji: string) => {
    await api.post(apiPath`/channels/messages/${messageId}/reactions/${emoji}`);
  },
  removeReaction: async (_channelId: string, messageId: string, emoji: string) => {
    await api.delete(apiPath`/channels/messages/${messageId}/reactions/${emoji}`);
  },
  searchMessages: async (channelId: string, text: string) =>
    (
      await api.get<Message[]>(apiPath`/channels/${channelId}/messages/search`, {
        params: { q: text },
      })
    ).data,
  pinMessage: async (messageId: string) =>
    (await api.post<PinAnswer>(apiPath`/chat/messages/${messageId}/pin`)).data,
  unpinMessage: async (messageId: string) => {
    await api.delete(apiPath`/chat/messages/${messageId}/pin`);
  },
  getPinnedMessages: async (channelId: string) =>
    (await api.get<Message[]>(apiPath`/chat/channels/${channelId}/pins`)).data,
};
