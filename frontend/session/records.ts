import { equippedSchema } from '../profile/cosmetics/records';
import type { MemberUser } from '../servers/types';
import {
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  id,
  oneOf,
  optional,
  orNull,
  text,
  object,
  v,
} from '../shell/records/check';

/** The presence values a user record carries. */
export const USER_STATUS_VALUES = [
  'ONLINE',
  'IDLE',
  'DO_NOT_DISTURB',
  'IN_GAME',
  'OFFLINE',
] as const;

/** A user name as records carry it. */
export const usernameSchema = text(MAX_NAME);

/**
 * The summary of a user that members, friends and requests carry: an id and a user name; every
 * other field is optional, and a malformed one is left out (a status reads as offline).
 */
export const userSummarySchema = object({
  id: id(),
  username: usernameSchema,
  displayName: optional(v.nullable(text(MAX_NAME))),
  avatarUrl: optional(v.nullable(text(MAX_URL))),
  status: oneOf(USER_STATUS_VALUES, 'OFFLINE'),
  customStatus: optional(v.nullable(text(MAX_NAME))),
  currentActivity: optional(v.nullable(text(MAX_NAME))),
  currentActivityDetails: optional(v.nullable(text(MAX_TEXT))),
  activeAvatarDecoration: equippedSchema,
  activeNameColor: equippedSchema,
  activeNamePlate: equippedSchema,
  activeChatBubble: equippedSchema,
}) satisfies v.GenericSchema<unknown, MemberUser>;

/** The author summary a message or post carries: a user name, and whatever else is well formed. */
export const authorSchema = object({
  id: optional(id()),
  username: usernameSchema,
  displayName: optional(v.nullable(text(MAX_NAME))),
  avatarUrl: optional(v.nullable(text(MAX_URL))),
});

/** "user:status": a known status of a user. */
export const userStatusEventSchema = object({
  userId: id(),
  status: v.picklist(USER_STATUS_VALUES),
});

/** "user:activity": what the user is doing; anything but text clears it. */
export const userActivityEventSchema = object({
  userId: id(),
  activity: orNull(text(MAX_NAME)),
  details: orNull(text(MAX_TEXT)),
});
