import { answerOf, recordOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { MAX_ID, isoDate, listOf, text, v } from '../shell/records/check';
import { messagePageSchema, messageSchema } from './records';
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

/** The answer of a pin: when and by whom. */
export const pinAnswerSchema = v.object({ pinnedAt: isoDate(), pinnedById: text(MAX_ID) });

export type PinAnswer = v.InferOutput<typeof pinAnswerSchema>;

const messageList = listOf(messageSchema);

/** Channel messages on the API; every method answers the body and passes errors on. */
export const messageService = {
  getMessages: (channelId: string, params: MessageQuery): Promise<MessagePage> =>
    answerOf(
      messagePageSchema,
      api.get(apiPath`/channels/${channelId}/messages`, { params }),
      'GET /channels/{id}/messages',
    ),
  /** The sent message; undefined when the answer is malformed (the message was still sent). */
  sendMessage: (channelId: string, body: SendMessageBody): Promise<Message | undefined> =>
    recordOf(
      messageSchema,
      api.post(apiPath`/channels/${channelId}/messages`, body),
      'POST /channels/{id}/messages',
    ),
  // The channel id is not part of the message paths; the views pass it for symmetry.
  editMessage: (
    _channelId: string,
    messageId: string,
    body: { content: string },
  ): Promise<Message> =>
    answerOf(
      messageSchema,
      api.patch(apiPath`/channels/messages/${messageId}`, body),
      'PATCH /channels/messages/{id}',
    ),
  deleteMessage: async (_channelId: string, messageId: string) => {
    await api.delete(apiPath`/channels/messages/${messageId}`);
  },
  addReaction: async (_channelId: string, messageId: string, emoji: string) => {
    await api.post(apiPath`/channels/messages/${messageId}/reactions/${emoji}`);
  },
  removeReaction: async (_channelId: string, messageId: string, emoji: string) => {
    await api.delete(apiPath`/channels/messages/${messageId}/reactions/${emoji}`);
  },
  searchMessages: (channelId: string, text: string): Promise<Message[]> =>
    answerOf(
      messageList,
      api.get(apiPath`/channels/${channelId}/messages/search`, { params: { q: text } }),
      'GET /channels/{id}/messages/search',
    ),
  pinMessage: (messageId: string) =>
    answerOf(
      pinAnswerSchema,
      api.post(apiPath`/chat/messages/${messageId}/pin`),
      'POST /chat/messages/{id}/pin',
    ),
  unpinMessage: async (messageId: string) => {
    await api.delete(apiPath`/chat/messages/${messageId}/pin`);
  },
  getPinnedMessages: (channelId: string): Promise<Message[]> =>
    answerOf(
      messageList,
      api.get(apiPath`/chat/channels/${channelId}/pins`),
      'GET /chat/channels/{id}/pins',
    ),
};
