import type { SocketHandlers } from '../realtime/socketHandlers';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { onChecked } from '../shell/records/check';
import {
  channelMessageEventSchema,
  messageDeletedEventSchema,
  messagePinEventSchema,
  messageReactionEventSchema,
  slowModeEventSchema,
  typingEventSchema,
} from './records';
import type { Message } from './types';
import { typingStarted, typingStopped } from './typingNames';
import { useChatInputStore } from './useChatInputStore';
import { useMessageStore } from './useMessageStore';

const PREVIEW_LENGTH = 100;
const messages = () => useMessageStore.getState();

function onNewMessage({ channelId, message }: { channelId: string; message: Message }): void {
  // Added with the other arrivals of this frame, so a burst redraws the list once a frame.
  messages().queueMessage(channelId, message);

  const servers = useServerStore.getState();
  const channel = servers.channels.find((c) => c.id === channelId);
  if (channel && message.content !== '') {
    useChatInputStore.getState().setLastMessagePreview({
      username: message.user?.displayName || message.user?.username || '',
      content: message.content.slice(0, PREVIEW_LENGTH),
      channelName: channel.name,
      serverId: channel.serverId,
      timestamp: Date.now(),
    });
  }
  // What the user wrote (in another window or on another device) is read already.
  const own = message.userId === useAuthStore.getState().user?.id;
  if (!own && channelId !== servers.activeChannelId) {
    // Channels of other servers raise only their own count.
    servers.incrementUnread(channelId, channel ? (servers.activeServerId ?? undefined) : undefined);
  }
}

/** The chat area's handlers of the message and typing events; each payload is checked first. */
export const chatSocketHandlers: SocketHandlers = {
  'message:new': onChecked('message:new', channelMessageEventSchema, onNewMessage),
  'message:edited': onChecked('message:edited', channelMessageEventSchema, (p) =>
    messages().updateMessage(p.channelId, p.message.id, p.message),
  ),
  'message:deleted': onChecked('message:deleted', messageDeletedEventSchema, (p) =>
    messages().removeMessage(p.channelId, p.messageId),
  ),
  'message:reaction': onChecked('message:reaction', messageReactionEventSchema, (p) =>
    messages().updateMessage(p.channelId, p.messageId, { reactions: p.reactions }),
  ),
  'message:slowmode': onChecked('message:slowmode', slowModeEventSchema, (p) =>
    messages().setSlowModeCooldown(p.remainingSeconds),
  ),
  'message:pinned': onChecked('message:pinned', messagePinEventSchema, ({ channelId, message }) =>
    messages().updateMessage(channelId, message.id, {
      isPinned: true,
      pinnedAt: message.pinnedAt,
      pinnedById: message.pinnedById,
    }),
  ),
  'message:unpinned': onChecked(
    'message:unpinned',
    messagePinEventSchema,
    ({ channelId, message }) =>
      messages().updateMessage(channelId, message.id, {
        isPinned: false,
        pinnedAt: null,
        pinnedById: null,
      }),
  ),
  'typing:start': onChecked('typing:start', typingEventSchema, (p) => {
    // Another window of the same account types under the user's own name; the line names others.
    if (p.username === useAuthStore.getState().user?.username) return;
    typingStarted(p.channelId, p.username);
  }),
  'typing:stop': onChecked('typing:stop', typingEventSchema, (p) =>
    typingStopped(p.channelId, p.username),
  ),
};
