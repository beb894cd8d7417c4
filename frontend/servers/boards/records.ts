import { authorSchema } from '../../session/records';
import {
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  boundedInteger,
  id,
  isoDate,
  mapOf,
  nullable,
  optional,
  requiredOneOf,
  text,
  textOr,
  object,
  v,
} from '../../shell/records/check';
import type { BoardPost } from './types';

const POST_TYPES = ['TEXT', 'POLL', 'IMAGE', 'STICKY', 'CHECKLIST', 'LINK'] as const;
/** A poll has at most six options; the counts are keyed by the option's index. */
const MAX_POLL_OPTIONS = 6;

/**
 * One post of a board channel: an id, a known type and a creation time are required; a title,
 * text, colour, author or tally that is malformed is left out.
 */
export const boardPostSchema = object({
  id: id(),
  type: requiredOneOf(POST_TYPES),
  title: nullable(text(MAX_NAME)),
  content: textOr(MAX_TEXT, undefined),
  color: nullable(text(MAX_LABEL)),
  user: nullable(authorSchema),
  createdAt: isoDate(),
  _voteCount: optional(mapOf(boundedInteger(0, Number.MAX_SAFE_INTEGER), MAX_POLL_OPTIONS * 2, 2)),
  _myVote: optional(v.nullable(boundedInteger(0, MAX_POLL_OPTIONS - 1))),
}) satisfies v.GenericSchema<unknown, BoardPost>;

/** "board:post_created", "board:post_updated" and "board:vote_updated": the channel and the post. */
export const boardPostEventSchema = object({ channelId: id(), post: boardPostSchema });

/** "board:post_deleted". */
export const boardPostDeletedEventSchema = object({ channelId: id(), postId: id() });
