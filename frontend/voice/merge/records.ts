import {
  MAX_ID,
  MAX_NAME,
  MAX_URL,
  filledText,
  id,
  integerOr,
  isoDateOr,
  listOf,
  mapOf,
  nullable,
  optional,
  text,
  textOr,
  object,
  v,
} from '../../shell/records/check';

/** The most users a merged room counts. */
export const MAX_MERGE_USERS = 1000;
const count = () => integerOr(0, MAX_MERGE_USERS, 0);
const named = () => object({ id: optional(id()), name: text(MAX_NAME) });

/** "voice:merge:vote_request": who asks, from which room, to merge with which. */
export const mergeVoteRequestEventSchema = object({
  mergeId: id(),
  initiator: object({
    id: id(),
    username: text(MAX_NAME),
    displayName: optional(v.nullable(text(MAX_NAME))),
  }),
  sourceServer: object({ name: text(MAX_NAME), iconUrl: nullable(text(MAX_URL)) }),
  sourceChannel: named(),
  targetChannel: object({ id: id() }),
  targetParticipantCount: count(),
  expiresAt: isoDateOr(undefined),
});

/** "voice:merge:vote_update": the tally of one merge. */
export const mergeVoteUpdateEventSchema = object({
  mergeId: id(),
  acceptCount: count(),
  rejectCount: count(),
  totalNeeded: count(),
});

/** A user's entry of a token map: the media token and the media-server address. */
const tokenMapSchema = mapOf(
  object({ token: filledText(MAX_URL * 2), url: optional(text(MAX_URL)) }),
  MAX_MERGE_USERS,
  MAX_ID,
);

/** "voice:merge:started": the merged room and each member's token. */
export const mergeStartedEventSchema = object({
  mergeId: textOr(MAX_ID, ''),
  livekitRoom: filledText(MAX_NAME),
  tokenMap: tokenMapSchema,
  participants: listOf(id(), MAX_MERGE_USERS),
  sourceServer: nullable(named()),
  targetServer: nullable(named()),
  sourceChannel: nullable(named()),
  targetChannel: nullable(named()),
  expiresAt: isoDateOr(null),
});

/** "voice:merge:ended": the tokens back to each member's own room. */
export const mergeEndedEventSchema = object({
  mergeId: optional(id()),
  returnTokenMap: v.fallback(v.optional(tokenMapSchema, {}), {}),
});

/** "voice:merge:rejected", "voice:merge:expired" and "voice:merge:user_left". */
export const mergeIdEventSchema = object({ mergeId: id() });
export const mergeUserEventSchema = object({
  userId: id(),
  username: textOr(MAX_NAME, ''),
});
