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

/** "matchmaking:all_ready" and "lfg:team_ready" name the players they are for. */
export const allReadyEventSchema = object({ playerIds: playerIds() });
export const teamReadyEventSchema = object({ memberIds: playerIds() });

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
