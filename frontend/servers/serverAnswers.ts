// The answers of the servers' endpoints, each read through the schema of its record.
import {
  MAX_ID,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  flagOr,
  id,
  integerOr,
  listOf,
  orNull,
  oneOf,
  text,
  textOr,
  v,
} from '../shell/records/check';
import {
  categorySchema,
  channelSchema,
  roleSchema,
  serverMemberSchema,
  serverSchema,
} from './records';
import { CHANNEL_PERMISSIONS } from './channels/channelTables';
import type { ChannelPermissionOverride, Invite, InviteInfo, OverrideKey } from './types';

/** The most servers, members, channels or roles one answer lists. */
const MAX_LISTED = 10_000;

const overrideValue = oneOf(['ALLOW', 'DENY'], null);

/** A role's override of a channel's rights: every key it lacks or gets wrong inherits (null). */
export const channelPermissionOverrideSchema = v.object({
  roleId: id(),
  ...(Object.fromEntries(CHANNEL_PERMISSIONS.map(({ key }) => [key, overrideValue])) as Record<
    OverrideKey,
    typeof overrideValue
  >),
}) satisfies v.GenericSchema<unknown, ChannelPermissionOverride>;

/** What an invite code opens: `valid` false for a spent one. */
export const inviteInfoSchema = v.object({
  valid: flagOr(false),
  code: textOr(MAX_ID, ''),
  server: v.object({
    id: id(),
    name: text(MAX_NAME),
    description: orNull(text(MAX_TEXT)),
    iconUrl: orNull(text(MAX_URL)),
    memberCount: integerOr(0, Number.MAX_SAFE_INTEGER, 0),
  }),
}) satisfies v.GenericSchema<unknown, InviteInfo>;

/** An invite: the client reads only its code. */
export const inviteSchema = v.object({
  code: v.pipe(text(MAX_ID), v.minLength(1)),
}) satisfies v.GenericSchema<unknown, Invite>;

export const serverAnswers = {
  server: serverSchema,
  servers: listOf(serverSchema, MAX_LISTED),
  members: listOf(serverMemberSchema, MAX_LISTED),
  channel: channelSchema,
  channels: listOf(channelSchema, MAX_LISTED),
  override: channelPermissionOverrideSchema,
  overrides: listOf(channelPermissionOverrideSchema, MAX_LISTED),
  category: categorySchema,
  categories: listOf(categorySchema, MAX_LISTED),
  role: roleSchema,
  roles: listOf(roleSchema, MAX_LISTED),
  invite: inviteSchema,
  invites: listOf(inviteSchema, MAX_LISTED),
  inviteInfo: inviteInfoSchema,
};
