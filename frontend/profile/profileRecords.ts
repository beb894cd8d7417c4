// The records of the profile endpoints: a shown user, the lists beside them, linked accounts,
// platform activity and featured matches.
import { userFields } from '../session/userRecord';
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
  listOr,
  mapOf,
  orNull,
  numberOr,
  optional,
  text,
  textOr,
  v,
} from '../shell/records/check';
import { cosmeticItemSchema } from './cosmetics/records';
import type {
  FavoriteGame,
  FeaturedMatch,
  LinkedAccount,
  MusicActivity,
  MutualFriend,
  MutualServer,
  RecentGame,
  UserProfile,
} from './types';

/** An equipped item, or null when none is (or it is malformed). */
const worn = orNull(cosmeticItemSchema);

const STAT = 1_000_000;
/** The latest time a date can hold, in epoch milliseconds. */
const EPOCH_MS = 8.64e15;
const orNullText = (max: number) => orNull(text(max));

/** A linked account: its platform is compared in lower case, its metadata kept as texts. */
export const linkedAccountSchema = v.object({
  id: id(),
  platform: v.pipe(text(MAX_LABEL), v.minLength(1)),
  username: textOr(MAX_NAME, ''),
  verified: flagOr(false),
  visible: flagOr(false),
  profileUrl: orNullText(MAX_URL),
  url: orNullText(MAX_URL),
  platformId: orNullText(MAX_ID),
  metadata: orNull(mapOf(text(MAX_URL), 32)),
}) satisfies v.GenericSchema<unknown, LinkedAccount>;

/** A match on a profile board: its id is required, the figures are bounded. */
export const featuredMatchSchema = v.object({
  matchId: id(),
  champion: textOr(MAX_NAME, ''),
  championIcon: textOr(MAX_URL, ''),
  kills: integerOr(0, STAT, 0),
  deaths: integerOr(0, STAT, 0),
  assists: integerOr(0, STAT, 0),
  cs: integerOr(0, STAT, 0),
  duration: integerOr(0, 7 * 24 * 3600, 0),
  win: flagOr(false),
  gameMode: textOr(MAX_LABEL, ''),
  timestamp: numberOr(0, EPOCH_MS, 0),
  id: optional(text(MAX_ID)),
}) satisfies v.GenericSchema<unknown, FeaturedMatch>;

export const favoriteGameSchema = v.object({
  id: id(),
  gameName: text(MAX_NAME),
  coverUrl: orNullText(MAX_URL),
  isFeatured: flagOr(false),
  quote: orNullText(MAX_TEXT),
}) satisfies v.GenericSchema<unknown, FavoriteGame>;

/** A user as GET "/users/{userId}" shows them; every list is checked item by item. */
export const userProfileSchema = v.object({
  ...userFields,
  status: textOr(MAX_LABEL, 'OFFLINE'),
  createdAt: isoDateOr(null),
  bannerUrl: orNullText(MAX_URL),
  currentActivity: orNullText(MAX_NAME),
  currentActivityDetails: orNullText(MAX_TEXT),
  connections: listOr(linkedAccountSchema, null, 100),
  featuredMatches: listOr(featuredMatchSchema, null, 100),
  favoriteGames: listOr(favoriteGameSchema, null, 100),
}) satisfies v.GenericSchema<unknown, UserProfile>;

export const mutualFriendSchema = v.object({
  id: id(),
  username: text(MAX_NAME),
  displayName: orNullText(MAX_NAME),
  avatarUrl: orNullText(MAX_URL),
  status: optional(text(MAX_LABEL)),
  activeAvatarDecoration: worn,
  activeNameColor: worn,
  activeNamePlate: worn,
}) satisfies v.GenericSchema<unknown, MutualFriend>;

export const mutualServerSchema = v.object({
  id: id(),
  name: text(MAX_NAME),
  iconUrl: orNullText(MAX_URL),
  memberCount: integerOr(0, Number.MAX_SAFE_INTEGER, null),
}) satisfies v.GenericSchema<unknown, MutualServer>;

/** What a music platform reports as playing; lengths are bounded to a day. */
export const musicActivitySchema = v.object({
  isPlaying: flagOr(false),
  progressMs: numberOr(0, 86_400_000, null),
  durationMs: numberOr(0, 86_400_000, null),
  imageUrl: orNullText(MAX_URL),
  gameName: orNullText(MAX_NAME),
  details: orNullText(MAX_NAME),
  state: orNullText(MAX_NAME),
  trackUrl: orNullText(MAX_URL),
}) satisfies v.GenericSchema<unknown, MusicActivity>;

export const recentGameSchema = v.object({
  appId: v.pipe(v.union([text(MAX_ID), v.pipe(v.number(), v.transform(String))]), v.minLength(1)),
  name: text(MAX_NAME),
  iconUrl: orNullText(MAX_URL),
  playtimeMinutes: integerOr(0, Number.MAX_SAFE_INTEGER, 0),
}) satisfies v.GenericSchema<unknown, RecentGame>;

export const profileAnswers = {
  profile: userProfileSchema,
  mutualFriends: listOf(mutualFriendSchema, 10_000),
  mutualServers: listOf(mutualServerSchema, 10_000),
  otherActivity: v.object({ activity: orNull(musicActivitySchema) }),
  activity: musicActivitySchema,
  recentGames: listOf(recentGameSchema, 1000),
  connections: listOf(linkedAccountSchema, 100),
  /** Another user's linked accounts, read out of their profile. */
  userConnections: v.object({
    connections: listOr(
      linkedAccountSchema,
      [] as v.InferOutput<typeof linkedAccountSchema>[],
      100,
    ),
  }),
  featuredMatches: listOf(featuredMatchSchema, 100),
  banner: v.object({ bannerUrl: text(MAX_URL) }),
};
