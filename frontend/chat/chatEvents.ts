import { record, text } from '../realtime/payload';
import type { SocketHandlers } from '../realtime/socketHandlers';
import { useServerStore } from '../servers/useServerStore';
import type { Message, Reactions } from './types';
import { typingStarted, typingStopped } from './typingNames';
import { useChatInputStore } from './useChatInputStore';
import { useMessageStore } from './useMessageStore';

/** A message record of an event: it needs an id; a missing text counts as empty. */
function messageOf(value: unknown): Message | undefined {
  const r = record(value);
  if (!r || !text(r.id)) return undefined;
  return { ...(r as unknown as Message), content: typeof r.content === 'string' ? r.content : '' };
}

function reactionsOf(value: unknown): Reactions | undefined {
  const r = record(value);
  if (!r) return undefined;
  const out: Reactions = {};
  for (const [emoji, users] of Object.entries(r)) {
    if (Array.isArray(users)) out[emoji] = users.filter((u): u is string => typeof u === 'string');
  }
  return out;
}

const PREVIEW_LENGTH = 100;
const messages = () => useMessageStore.getState();

function onNewMessage(payload: unknown): void {
  const p = record(payload);
  const channelId = text(p?.channelId);
  const message = messageOf(p?.message);
  if (!channelId || !message) return;
  // Added with the other arrivals of this frame, so a burst redraws the list once a frame.
  messages().queueMessage(channelId, message);

  const servers = useServerStore.getState();
  const channel = servers.channels.find((c) => c.id === channelId);
  if (channel && message.content !== '') {
    useChatInputStore.getState().setLastMessagePreview({
      username: message.user?.displayName || message.user?.username || '',
      content: message.content.slice(0, PREVIEW_LENGTH),
      channelName: channel.name,
      timestamp: Date.now(),
    });
  }
  if (channelId !== servers.activeChannelId) {
    // Channels of other servers raise only their own count.
    servers.incrementUnread(channelId, channel ? (servers.activeServerId ?? undefined) : undefined);
  }
}

function withMessageId(payload: unknown, apply: (channelId: string, id: string) => void): void {
  const p = record(payload);
  const channelId = text(p?.channelId);
  const id = text(record(p?.message)?.id);
  if (channelId && id) apply(channelId, id);
}

function withTypist(payload: unknown, apply: (channelId: string, name: string) => void): void {
  const p = record(payload);
  const channelId = text(p?.channelId);
  const name = text(p?.username);
  if (channelId && name) apply(channelId, name);
}

/** The chat area's handlers of the message and typing events. */
export const chatSocketHandlers: SocketHandlers = {
  'message:new': onNewMessage,
  'message:edited': (payload) => {
    const p = record(payload);
    const channelId = text(p?.channelId);
    const message = messageOf(p?.message);
    if (channelId && message) messages().updateMessage(channelId, message.id, message);
  },
  'message:deleted': (payload) => {
    const p = record(payload);
    const channelId = text(p?.channelId);
    const messageId = text(p?.messageId);
    if (channelId && messageId) messages().removeMessage(channelId, messageId);
  },
  'message:reaction': (payload) => {
    const p = record(payload);
    const channelId = text(p?.channelId);
    const messageId = text(p?.messageId);
    const reactions = reactionsOf(p?.reactions);
    if (channelId && messageId && reactions)
      messages().updateMessage(channelId, messageId, { reactions });
  },
  'message:slowmode': (payload) => {
    const seconds = record(payload)?.remainingSeconds;
    if (typeof seconds === 'number' && Number.isFinite(seconds))
      messages().setSlowModeCooldown(Math.max(0, Math.ceil(seconds)));
  },
  'message:pinned': (payload) =>
    withMessageId(payload, (channelId, id) => {
      const pin = record(record(payload)?.message);
      messages().updateMessage(channelId, id, {
        isPinned: true,
        pinnedAt: typeof pin?.pinnedAt === 'string' ? pin.pinnedAt : null,
        pinnedById: typeof pin?.pinnedById === 'string' ? pin.pinnedById : null,
      });
    }),
  'message:unpinned': (payload) =>
    withMessageId(payload, (channelId, id) =>
      messages().updateMessage(channelId, id, {
        isPinned: false,
        pinnedAt: null,
        pinnedById: null,
      }),
    ),
  'typing:start': (payload) => withTypist(payload, typingStarted),
  'typing:stop': (payload) => withTypist(payload, typingStopped),
};
