import { authorSchema } from '../session/records';
import {
  MAX_ID,
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  filledText,
  flagOr,
  id,
  isoDate,
  isoDateOr,
  listOf,
  listOr,
  mapOf,
  nullable,
  numberOr,
  optional,
  orNull,
  text,
  textOr,
  object,
  v,
} from '../shell/records/check';
import type { Attachment, LinkPreviewData, Message, MessagePage, Reactions } from './types';

/** The most files one message carries. */
export const MAX_ATTACHMENTS = 10;
/** The most distinct emoji of one message, and the most users listed under one. */
export const MAX_REACTION_EMOJI = 100;
export const MAX_REACTION_USERS = 1000;

export const attachmentSchema = object({
  url: filledText(MAX_URL),
  name: textOr(MAX_NAME, ''),
  size: numberOr(0, Number.MAX_SAFE_INTEGER, 0),
  mimeType: optional(text(MAX_LABEL * 2)),
}) satisfies v.GenericSchema<unknown, Attachment>;

/** Emoji text to the ids of the users who reacted with it; an emoji without users is left out. */
export const reactionsSchema = v.pipe(
  mapOf(listOf(id(), MAX_REACTION_USERS), MAX_REACTION_EMOJI),
  v.transform((map): Reactions => {
    const out: Reactions = {};
    for (const [emoji, users] of Object.entries(map)) if (users.length > 0) out[emoji] = users;
    return out;
  }),
);

/** The message answered: its author's name and its text, each only when well formed. */
export const replyToSchema = object({
  user: optional(object({ username: optional(text(MAX_NAME)) })),
  content: optional(text(MAX_TEXT)),
});

/** A message's text: anything but text reads as empty; a text past the bound fails the message. */
const messageText = v.pipe(
  v.unknown(),
  v.transform((value) => (typeof value === 'string' ? value : '')),
  v.maxLength(MAX_TEXT),
);

/**
 * A channel or direct message: an id, an author id and a creation time are required; a text
 * that is absent or malformed reads as empty, and every optional part as absent.
 */
export const messageSchema = object({
  id: id(),
  userId: id(),
  user: optional(authorSchema),
  content: v.optional(messageText, ''),
  type: nullable(text(MAX_LABEL)),
  attachments: listOr(attachmentSchema, undefined, MAX_ATTACHMENTS),
  reactions: optional(reactionsSchema),
  replyTo: nullable(replyToSchema),
  isDeleted: optional(v.boolean()),
  editedAt: nullable(isoDate()),
  isPinned: optional(v.boolean()),
  pinnedAt: nullable(isoDate()),
  pinnedById: nullable(text(MAX_ID)),
  createdAt: isoDate(),
}) satisfies v.GenericSchema<unknown, Message>;

/** One answer of a message list request; the messages that fail are left out. */
export const messagePageSchema = object({
  messages: listOf(messageSchema),
  nextCursor: orNull(text(MAX_URL)),
  hasMore: flagOr(false),
}) satisfies v.GenericSchema<unknown, MessagePage>;

/** The preview of an address: the address is required, the rest is shown when well formed. */
export const linkPreviewSchema = object({
  url: filledText(MAX_URL),
  title: optional(text(MAX_NAME * 2)),
  description: optional(text(MAX_TEXT)),
  image: optional(text(MAX_URL)),
  favicon: optional(text(MAX_URL)),
  siteName: optional(text(MAX_NAME)),
}) satisfies v.GenericSchema<unknown, LinkPreviewData>;

/** The longest slow-mode wait a channel sets, in seconds (six hours). */
export const MAX_SLOW_MODE_SECONDS = 6 * 60 * 60;

/** "message:new" and "message:edited": the channel and the whole message. */
export const channelMessageEventSchema = object({ channelId: id(), message: messageSchema });

/** "message:deleted" and "message:reaction" name the message by its id. */
export const messageDeletedEventSchema = object({ channelId: id(), messageId: id() });
export const messageReactionEventSchema = object({
  channelId: id(),
  messageId: id(),
  reactions: reactionsSchema,
});

/** "message:slowmode": a wait of whole seconds; one past the longest slow mode is no wait at all. */
export const slowModeEventSchema = object({
  remainingSeconds: v.pipe(
    v.number(),
    v.finite(),
    v.minValue(0),
    v.maxValue(MAX_SLOW_MODE_SECONDS),
    v.transform(Math.ceil),
  ),
});

/** "message:pinned" and "message:unpinned": the message's id, and for a pin who and when. */
export const messagePinEventSchema = object({
  channelId: id(),
  message: object({
    id: id(),
    pinnedAt: isoDateOr(null),
    pinnedById: orNull(text(MAX_ID)),
  }),
});

/** "typing:start" and "typing:stop". */
export const typingEventSchema = object({ channelId: id(), username: filledText(MAX_NAME) });
