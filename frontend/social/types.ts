import type { MemberUser } from '../servers/types';

/** A friend: a user record as the API gives it, with presence, activity and cosmetics. */
export type Friend = MemberUser;

/** A pending friend request the client knows: one the user received or sent. */
export interface FriendRequest {
  id: string;
  requesterId: string;
  addresseeId: string;
  status: 'PENDING';
  /** The requesting user's record, for drawing. */
  requester?: Friend | null;
  /** ISO time. */
  createdAt: string;
}
