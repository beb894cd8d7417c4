import type { v } from '../shell/records/check';
import {
  MAX_ID,
  MAX_TEXT,
  MAX_URL,
  flagOr,
  id,
  listOf,
  mapOf,
  numberOr,
  object,
  orNull,
  textOr,
} from '../shell/records/check';
import type { DmCallToken, QualityLimits, VoiceToken } from './types';

/** The most users one room lists. */
const MAX_ROOM = 1000;
const limit = (max: number) => numberOr(1, max, undefined);

/** A room's media limits; a value that is no positive number is left to its default. */
const qualityLimitsSchema = object({
  maxAudioBitrate: limit(1_000_000),
  maxVideoWidth: limit(8192),
  maxVideoHeight: limit(8192),
  maxVideoFps: limit(240),
  maxScreenWidth: limit(8192),
  maxScreenHeight: limit(8192),
  maxScreenFps: limit(240),
}) satisfies v.GenericSchema<unknown, QualityLimits>;

/** A room token: without a media server, `configured` is false and the token empty. */
export const voiceTokenSchema = object({
  token: textOr(MAX_TEXT, ''),
  url: textOr(MAX_URL, ''),
  configured: flagOr(false),
  qualityLimits: orNull(qualityLimitsSchema),
}) satisfies v.GenericSchema<unknown, VoiceToken>;

/** A direct call's token; `running` when calling joined a call already under way. */
const dmCallTokenSchema = object({
  token: textOr(MAX_TEXT, ''),
  url: textOr(MAX_URL, ''),
  configured: flagOr(false),
  running: flagOr(false),
}) satisfies v.GenericSchema<unknown, DmCallToken>;

const userIds = listOf(id(), MAX_ROOM);

export const voiceAnswers = {
  token: voiceTokenSchema,
  dmCall: dmCallTokenSchema,
  participants: userIds,
  /** Channel id to the ids of the users in it; a channel whose list is malformed is left out. */
  allParticipants: mapOf(userIds, 10_000, MAX_ID),
};
