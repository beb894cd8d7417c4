import { messageSchema } from '../chat/records';
import type { DmChannel, DmMember } from '../chat/types';
import { equippedSchema } from '../profile/cosmetics/records';
import { userSummarySchema } from '../session/records';
import {
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  id,
  isoDate,
  isoDateOr,
  listOf,
  nullable,
  optional,
  text,
  object,
  v,
} from '../shell/records/check';
import type { FriendRequest } from './types';

/** The most members a direct-message channel holds (a group has at most five). */
export const MAX_DM_MEMBERS = 50;

export const dmMemberSchema = object({
  userId: id(),
  username: optional(text(MAX_NAME)),
  displayName: optional(v.nullable(text(MAX_NAME))),
  avatarUrl: optional(v.nullable(text(MAX_URL))),
  activeAvatarDecoration: equippedSchema,
  activeNameColor: equippedSchema,
  activeNamePlate: equippedSchema,
  activeChatBubble: equippedSchema,
}) satisfies v.GenericSchema<unknown, DmMember>;

/** A direct-message channel: an id and its members are required. */
export const dmChannelSchema = object({
  id: id(),
  members: listOf(dmMemberSchema, MAX_DM_MEMBERS),
  lastMessage: nullable(
    object({
      content: optional(v.nullable(text(MAX_TEXT))),
      createdAt: isoDateOr(undefined),
    }),
  ),
  isGroup: optional(v.boolean()),
  createdAt: isoDateOr(undefined),
  updatedAt: isoDateOr(undefined),
}) satisfies v.GenericSchema<unknown, DmChannel>;

/** A direct message has the form of a channel message. */
export const dmMessageSchema = messageSchema;

/** A friend is a user summary. */
export const friendSchema = userSummarySchema;

/** A pending friend request: its ids and time are required; a malformed requester is left out. */
export const friendRequestSchema = object({
  id: id(),
  requesterId: id(),
  addresseeId: id(),
  status: v.fallback(v.optional(v.literal('PENDING'), 'PENDING'), 'PENDING'),
  requester: nullable(userSummarySchema),
  createdAt: isoDate(),
}) satisfies v.GenericSchema<unknown, FriendRequest>;

/** "dm:new": the conversation and the whole message. */
export const dmMessageEventSchema = object({ dmChannelId: id(), message: dmMessageSchema });

/** "dm:member_added": the conversation and the member who joined it. */
export const dmMemberAddedEventSchema = object({ dmChannelId: id(), member: dmMemberSchema });

/** "dm:member_removed": a member left a group. */
export const dmMemberRemovedEventSchema = object({ dmChannelId: id(), userId: id() });

/**
 * "dm:message_deleted": the deleted message and the conversation's last line after it. Without
 * `lastMessage` the line is left alone; a null or malformed one clears it.
 */
export const dmMessageDeletedEventSchema = object({
  dmChannelId: id(),
  messageId: id(),
  lastMessage: v.fallback(
    v.optional(v.nullable(object({ content: text(MAX_TEXT), createdAt: isoDate() }))),
    null,
  ),
});

/** "friend:request_received" carries the request's own fields; a missing time is now. */
export const friendRequestEventSchema = v.pipe(
  v.unknown(),
  v.transform((value) =>
    typeof value === 'object' && value !== null && !Array.isArray(value) && !('createdAt' in value)
      ? { ...value, createdAt: new Date().toISOString() }
      : value,
  ),
  friendRequestSchema,
);

/** "friend:request_accepted": the new friend. */
export const friendAcceptedEventSchema = object({ friend: friendSchema });

/** "friend:request_rejected": the addressee turned down the user's request. */
export const friendRejectedEventSchema = object({ requestId: id(), userId: optional(id()) });

/** "friend:removed". */
export const friendRemovedEventSchema = object({ userId: id() });

/** The direct-call events name the conversation; "dm:call_start" also the caller. */
export const callEventSchema = object({ dmChannelId: id() });
export const callStartEventSchema = object({ dmChannelId: id(), callerId: id() });
