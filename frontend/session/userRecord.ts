// The full user record of the signed-in user (GET "/auth/me") and of a shown profile, and the
// other records of the sign-in endpoints.
import { cosmeticItemSchema } from '../profile/cosmetics/records';
import {
  MAX_ID,
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  flagOr,
  id,
  integerOr,
  isoDateOr,
  listOf,
  orNull,
  oneOf,
  optional,
  text,
  textOr,
  v,
} from '../shell/records/check';
import { USER_STATUS_VALUES } from './records';
import { authTokensSchema } from './tokenRecord';
import type { Session, SessionUser, User } from './types';

/** An equipped item, or null when none is (or it is malformed). */
const worn = orNull(cosmeticItemSchema);

const orNullText = (max: number) => orNull(text(max));

/** The fields of a user record: an id and a user name are required, the rest take defaults. */
export const userFields = {
  id: id(),
  email: textOr(MAX_NAME, ''),
  username: text(MAX_NAME),
  displayName: orNullText(MAX_NAME),
  avatarUrl: orNullText(MAX_URL),
  bio: orNullText(MAX_TEXT),
  status: oneOf(USER_STATUS_VALUES, 'OFFLINE'),
  customStatus: orNullText(MAX_NAME),
  bannerColor: orNullText(MAX_LABEL),
  behaviorScore: integerOr(0, 1_000_000, 100),
  locale: orNullText(MAX_LABEL),
  steamId: orNullText(MAX_ID),
  googleId: orNullText(MAX_ID),
  hasPassword: flagOr(false),
  needsSetup: flagOr(false),
  activeAvatarDecorationId: orNullText(MAX_ID),
  activeProfileEffectId: orNullText(MAX_ID),
  activeNamePlateId: orNullText(MAX_ID),
  activeNameColorId: orNullText(MAX_ID),
  activeProfileBannerId: orNullText(MAX_ID),
  activeChatBubbleId: orNullText(MAX_ID),
  activeThemeId: orNullText(MAX_ID),
  activeAvatarDecoration: worn,
  activeProfileEffect: worn,
  activeNamePlate: worn,
  activeNameColor: worn,
  activeProfileBanner: worn,
  activeChatBubble: worn,
};

export const userSchema = v.object(userFields) satisfies v.GenericSchema<unknown, User>;

const SHORT_FIELDS = ['id', 'email', 'username', 'displayName', 'avatarUrl'] as const;
type ShortField = (typeof SHORT_FIELDS)[number];
const LONG_FIELDS = (Object.keys(userFields) as Array<keyof typeof userFields>).filter(
  (key): key is Exclude<keyof typeof userFields, ShortField> =>
    !(SHORT_FIELDS as readonly string[]).includes(key),
) as [
  Exclude<keyof typeof userFields, ShortField>,
  ...Exclude<keyof typeof userFields, ShortField>[],
];

/**
 * The signed-in user as GET "/auth/me" answers it, merged into the held record: a field the
 * answer lacks is left out, so the merge keeps what the record had.
 */
export const meSchema = v.partial(userSchema, LONG_FIELDS) satisfies v.GenericSchema<
  unknown,
  SessionUser
>;

/** The short record a sign-in or registration answers. */
export const sessionUserSchema = v.object({
  id: id(),
  email: textOr(MAX_NAME, ''),
  username: text(MAX_NAME),
  displayName: orNullText(MAX_NAME),
  avatarUrl: orNullText(MAX_URL),
}) satisfies v.GenericSchema<unknown, SessionUser>;

export const signInAnswerSchema = v.object({
  tokens: authTokensSchema,
  user: sessionUserSchema,
});

/** One signed-in device of the sessions list. */
export const sessionSchema = v.object({
  id: id(),
  deviceInfo: optional(text(MAX_NAME)),
  ipAddress: optional(text(MAX_LABEL)),
  lastUsedAt: isoDateOr(''),
  current: optional(v.boolean()),
}) satisfies v.GenericSchema<unknown, Session>;

export const sessionListSchema = listOf(sessionSchema, 1000);
