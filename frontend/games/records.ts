import {
  MAX_LABEL,
  MAX_NAME,
  MAX_URL,
  filledText,
  flagOr,
  id,
  boundedInteger,
  listOf,
  listOr,
  nullable,
  orNull,
  textOr,
  object,
  oneOf,
  optional,
  requiredOneOf,
  v,
} from '../shell/records/check';
import type { LfgPost, Match, MatchPlayer } from './matchmakingTypes';

/** The most players one match or team names. */
export const MAX_PLAYERS = 100;
const playerIds = () => listOf(id(), MAX_PLAYERS);

const playerSchema = v.pipe(
  object({
    userId: id(),
    username: textOr(MAX_NAME, ''),
    avatarUrl: orNull(filledText(MAX_URL)),
    ready: flagOr(false),
  }),
  v.transform((p): MatchPlayer => ({ ...p, username: p.username || p.userId.slice(0, 8) })),
);

/**
 * A match as the "match found" event (and the queue status answer) carries it: its id and game
 * are required; the players that fail are left out.
 */
export const matchSchema = v.pipe(
  object({
    matchId: id(),
    game: filledText(MAX_LABEL),
    gameMode: orNull(filledText(MAX_LABEL)),
    region: textOr(MAX_LABEL, ''),
    playerIds: listOr(id(), [], MAX_PLAYERS),
    dmChannelId: orNull(id()),
    players: listOr(playerSchema, [], MAX_PLAYERS),
  }),
  v.transform(({ matchId, ...rest }): Match => ({
    id: matchId,
    ...rest,
    status: 'MATCHED',
    createdAt: new Date().toISOString(),
  })),
);

/** "matchmaking:ready_update". */
export const readyUpdateEventSchema = object({ userId: id() });

/** "lfg:team_ready" names the players it is for. */
export const teamReadyEventSchema = object({ memberIds: playerIds() });

/**
 * "matchmaking:all_ready": everyone confirmed and the match starts; the server may name the
 * match and the conversation made for it.
 */
export const allReadyEventSchema = object({
  playerIds: playerIds(),
  matchId: optional(id()),
  dmChannelId: orNull(id()),
});

/** "matchmaking:queue_update": the number waiting in a game's queue. */
export const queueUpdateEventSchema = object({
  game: filledText(MAX_LABEL),
  count: boundedInteger(0, 1_000_000),
});

/** "matchmaking:room_ready": the match's voice room and conversation, for the players named. */
export const roomReadyEventSchema = object({
  playerIds: playerIds(),
  roomId: nullable(id()),
  dmChannelId: nullable(id()),
});

/** The largest looking-for-group post the store keeps, as JSON text. */
const MAX_LFG_POST = 64 * 1024;

const smallJson = (value: unknown) => {
  try {
    return JSON.stringify(value).length <= MAX_LFG_POST;
  } catch {
    return false;
  }
};

/** A looking-for-group post: only its id is read; the rest is kept as it came, when small. */
export const lfgPostSchema = v.pipe(
  v.looseObject({ id: id() }),
  v.check((post: LfgPost) => smallJson(post)),
) satisfies v.GenericSchema<unknown, LfgPost>;
export const lfgPostClosedEventSchema = object({ postId: id() });
export const lfgAcceptedEventSchema = object({ targetUserId: id() });

/** A queue entry as the events carry it; its other fields are kept as they came. */
const queueEntrySchema = v.pipe(
  v.looseObject({ userId: id(), game: filledText(MAX_LABEL) }),
  v.check((entry) => smallJson(entry)),
);

/** The largest party the events carry. */
const MAX_PARTY = 16;

/** "matchmaking:party_invite": a friend's party, with who asked. */
export const partyInviteEventSchema = object({
  partyId: id(),
  members: listOr(id(), [], MAX_PARTY),
  invitedBy: object({
    id: id(),
    username: textOr(MAX_NAME, undefined),
    displayName: nullable(filledText(MAX_NAME)),
    avatarUrl: orNull(filledText(MAX_URL)),
  }),
});

/** "matchmaking:party_updated": the party's members now, or its end. */
export const partyUpdatedEventSchema = object({
  partyId: id(),
  members: listOr(id(), [], MAX_PARTY),
  disbanded: flagOr(false),
  kicked: flagOr(false),
});

/** "matchmaking:party_queued": the leader's queue entry, which the members take as theirs. */
export const partyQueuedEventSchema = object({ entry: queueEntrySchema });

/** Who did something, as the matchmaking events name them. */
const personSchema = object({
  id: id(),
  username: textOr(MAX_NAME, ''),
  displayName: orNull(filledText(MAX_NAME)),
});

/**
 * "matchmaking:match_cancelled": a player left the found match before it started; the user is
 * back in the queue with the entry given, or at the form.
 */
export const matchCancelledEventSchema = object({
  matchId: id(),
  leftBy: personSchema,
  status: requiredOneOf(['queuing', 'idle']),
  entry: orNull(queueEntrySchema),
});

/** "matchmaking:queue_cancelled": the party's search ended, by whom and why. */
export const queueCancelledEventSchema = object({
  partyId: id(),
  by: personSchema,
  reason: oneOf(['cancelled', 'left_party', 'party_changed'], 'party_changed'),
});
