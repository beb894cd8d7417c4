// The answers of the matchmaking endpoints. The status answer's parts are read by the queue's own
// readers (the match in the shape of the "match found" event); here only its frame is checked.
import {
  MAX_LABEL,
  filledText,
  flagOr,
  id,
  listOf,
  listOr,
  object,
  optional,
  v,
} from '../shell/records/check';
import { MAX_PLAYERS } from './records';
import type {
  LeavePartyAnswer,
  PartyAnswer,
  QueueEntry,
  QueueStatusAnswer,
} from './matchmakingTypes';

const memberIds = listOf(id(), MAX_PLAYERS);

export const matchmakingAnswers = {
  /** The queue entry: whose it is and for which game; its other fields are kept as they came. */
  queueEntry: v.looseObject({
    userId: id(),
    game: filledText(MAX_LABEL),
  }) satisfies v.GenericSchema<unknown, QueueEntry>,
  queueStatus: object({
    status: v.unknown(),
    entry: v.unknown(),
    match: v.unknown(),
    queueCount: v.unknown(),
  }) satisfies v.GenericSchema<unknown, QueueStatusAnswer>,
  party: object({ partyId: id(), members: memberIds }) satisfies v.GenericSchema<
    unknown,
    PartyAnswer
  >,
  leaveParty: object({
    disbanded: flagOr(false),
    members: listOr(id(), [] as string[], MAX_PLAYERS),
  }) satisfies v.GenericSchema<unknown, LeavePartyAnswer>,
  ready: object({ allReady: optional(v.boolean()), dmChannelId: optional(id()) }),
};
