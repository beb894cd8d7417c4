import {
  MAX_NAME,
  MAX_URL,
  flagOr,
  id,
  integerOr,
  listOf,
  listOr,
  object,
  orNull,
  text,
  textOr,
  type v,
} from '../../shell/records/check';
import type { MergeCandidate, MergeRequestAnswer } from './types';

type Participant = MergeCandidate['participants'][number];

const participantSchema = object({
  id: id(),
  username: textOr(MAX_NAME, ''),
  avatarUrl: orNull(text(MAX_URL)),
}) satisfies v.GenericSchema<unknown, Participant>;

const candidateSchema = object({
  serverId: id(),
  serverName: textOr(MAX_NAME, ''),
  serverIcon: orNull(text(MAX_URL)),
  channelId: id(),
  channelName: textOr(MAX_NAME, ''),
  participantCount: integerOr(0, 100_000, 0),
  participants: listOr(participantSchema, [] as Participant[], 1000),
}) satisfies v.GenericSchema<unknown, MergeCandidate>;

export const mergeAnswers = {
  candidates: listOf(candidateSchema, 1000),
  request: object({
    immediate: flagOr(false),
    merge: object({ id: id() }),
  }) satisfies v.GenericSchema<unknown, MergeRequestAnswer>,
};
