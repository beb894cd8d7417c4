import type { RatingScores } from './ratingCategories';

export type QueueStatus = 'idle' | 'queuing' | 'matched' | 'ready';

export const QUEUE_STATUSES: readonly QueueStatus[] = ['idle', 'queuing', 'matched', 'ready'];

export interface MatchPlayer {
  userId: string;
  username: string;
  avatarUrl: string | null;
  ready: boolean;
}

/** A match the server found for the user. */
export interface Match {
  id: string;
  game: string;
  gameMode: string | null;
  region: string;
  playerIds: string[];
  /** The direct conversation made for the match, when there is one. */
  dmChannelId: string | null;
  status: 'MATCHED';
  /** When this client learned of the match (ISO time). */
  createdAt: string;
  players: MatchPlayer[];
}

/** The server's record of the user's place in a queue; the client reads these two fields. */
export interface QueueEntry {
  userId: string;
  game: string;
  [field: string]: unknown;
}

/** What joining the queue sends; absent keys are left out of the body. */
export interface QueueJoinForm {
  game: string;
  gameMode?: string;
  region: string;
  rank?: string;
  rankTier: number;
  partyId?: string;
  preferredRole?: string;
}

export interface QueueStatusAnswer {
  status: unknown;
  entry: unknown;
  /** In the shape of the "match found" event. */
  match: unknown;
  queueCount: unknown;
}

export interface PartyAnswer {
  partyId: string;
  /** User ids, the leader first. */
  members: string[];
}

export interface LeavePartyAnswer {
  disbanded: boolean;
  members: string[];
}

export interface PlayerRating extends RatingScores {
  matchId: string;
  targetId: string;
}

/** A looking-for-group post; only its id is read here. */
export interface LfgPost {
  id: string;
  [field: string]: unknown;
}
