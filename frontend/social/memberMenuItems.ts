import type { FriendRequest } from './types';

/** Who the target of the user menu is to the signed-in user. */
export interface MemberMenuFacts {
  meId: string | undefined;
  targetId: string;
  friendIds: readonly string[];
  requests: readonly FriendRequest[];
  isServerOwner: boolean;
  targetIsOwner: boolean;
  /** The user owns at least one server other than the active one. */
  ownsOtherServer: boolean;
}

/** Which items of the user menu show, and whether the add item is the disabled pending line. */
export interface MemberMenuShape {
  add: 'add' | 'pending' | null;
  invite: boolean;
  remove: boolean;
  moderate: boolean;
}

export function memberMenuShape(facts: MemberMenuFacts): MemberMenuShape {
  const self = !!facts.meId && facts.meId === facts.targetId;
  const friend = facts.friendIds.includes(facts.targetId);
  const sent = facts.requests.some(
    (r) => r.addresseeId === facts.targetId && r.requesterId === facts.meId,
  );
  const received = facts.requests.some(
    (r) => r.requesterId === facts.targetId && r.addresseeId === facts.meId,
  );
  return {
    add: self || friend || sent ? null : received ? 'pending' : 'add',
    invite: !self && facts.ownsOtherServer,
    remove: !self && friend,
    moderate: facts.isServerOwner && !facts.targetIsOwner,
  };
}
