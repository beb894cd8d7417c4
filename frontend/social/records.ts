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
  v,
} from '../shell/records/check';
import type { FriendRequest } from './types';

/** The most members a direct-message channel holds (a group has at most five). */
export const MAX_DM_MEMBERS = 50;

export const dmMemberSchema = v.object({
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
export const dmChannelSchema = v.object({
  id: id(),
  members: listOf(dmMemberSchema, MAX_DM_MEMBERS),
  lastMessage: nullable(
    v.object({
      content: optional(v.nullable(text(MAX_TEXT))),
      createdAt: isoDateOr(undefined),
    }),
  ),
  createdAt: isoDateOr(undefined),
  updatedAt: isoDateOr(undefined),
}) satisfies v.GenericSchema<unknown, DmChannel>;

/** A direct message has the form of a channel message. */
export const dmMessageSchema = messageSchema;

/** A friend is a user summary. */
export const friendSchema = userSummarySchema;

/** A pending friend request: its ids and time are required; a malformed requester is left out. */
export const friendRequestSchema = v.object({
  id: id(),
  requesterId: id(),
  addresseeId: id(),
  status: v.fallback(v.optional(v.literal('PENDING'), 'PENDING'), 'PENDING'),
  requester: nullable(userSummarySchema),
  createdAt: isoDate(),
}) satisfies v.GenericSchema<unknown, FriendRequest>;
