/** A voice channel of another server that a room can merge with. */
export interface MergeCandidate {
  serverId: string;
  serverName: string;
  /** A media path. */
  serverIcon: string | null;
  channelId: string;
  channelName: string;
  participantCount: number;
  participants: { id: string; username: string; avatarUrl: string | null }[];
}

/** A merge the user's room is asked to vote on, with this client's tally. */
export interface MergeVoteRequest {
  mergeId: string;
  initiator: { id: string; displayName?: string | null; username: string };
  sourceServer: { name: string; iconUrl?: string | null };
  sourceChannel: { name: string };
  targetChannel: { id: string };
  targetParticipantCount: number;
  /** ISO time. */
  expiresAt: string;
  acceptCount: number;
  rejectCount: number;
  totalNeeded: number;
  userVoted: boolean;
}

export interface MergeParticipant {
  id: string;
  username: string;
}

/** A running merge of two rooms. */
export interface VoiceMerge {
  mergeId: string;
  /** The merged media room's name. */
  livekitRoom: string;
  sourceServer: unknown;
  targetServer: unknown;
  sourceChannel: unknown;
  targetChannel: unknown;
  participants: MergeParticipant[];
  /** ISO time when this client learned of it. */
  createdAt: string;
  expiresAt: string | null;
}

export type MergeVote = 'ACCEPT' | 'REJECT';

/** The answer of a merge request. */
export interface MergeRequestAnswer {
  immediate: boolean;
  merge: { id: string };
}
