// Parties: a leader and the friends who joined on an invite. A party that changes leaves the
// queue, so it never plays with someone who has gone or without someone who came. The invited
// friend hears of the invite, and every member (and one who has just gone) of each change.
import { randomUUID } from 'node:crypto';
import { fail } from './errors.mjs';
import { areFriends } from './friends.mjs';
import { PARTY_LIMIT, leaveQueue, matchmakingState } from './matchmaking.mjs';
import { emitToUsers } from './realtime.mjs';

const record = (party) => ({ partyId: party.id, leaderId: party.members[0], members: [...party.members] });

/** Tells the members, and one who has just left or was removed, what the party is now. */
function announce(state, party, { gone = [], disbanded = false, kicked = false } = {}) {
  const now = disbanded ? { partyId: party.id, leaderId: null, members: [] } : record(party);
  emitToUsers(state, [...party.members, ...gone], 'matchmaking:party_updated', { ...now, disbanded, kicked });
}

function partyOfMember(state, partyId, userId) {
  const party = matchmakingState(state).parties.get(partyId);
  if (!party || !party.members.includes(userId)) fail(404, 'Party not found', 'NOT_FOUND');
  return party;
}

/** A party that changes leaves the queue; `userId` made the change, and the others hear of it. */
function leaveQueueAsParty(state, party, userId, reason) {
  const area = matchmakingState(state);
  const entryId = party.members.map((id) => area.entryOf.get(id)).find((id) => area.entries.get(id)?.partyId === party.id);
  const entry = area.entries.get(entryId);
  if (!entry) return;
  leaveQueue(state, entry.memberIds[0], reason, userId);
}

/** The user's party, made with them as leader when they have none. */
export function createParty(state, userId) {
  const area = matchmakingState(state);
  const held = area.parties.get(area.partyOf.get(userId));
  if (held) return { created: false, party: record(held) };
  const party = { id: `party-${randomUUID()}`, members: [userId], invited: new Set() };
  area.parties.set(party.id, party);
  area.partyOf.set(userId, party.id);
  return { created: true, party: record(party) };
}

/** A party as its members and the users it invited see it. */
export function readParty(state, partyId, userId) {
  const party = matchmakingState(state).parties.get(partyId);
  if (!party || !(party.members.includes(userId) || party.invited.has(userId))) {
    fail(404, 'Party not found', 'NOT_FOUND');
  }
  return record(party);
}

export function inviteToParty(state, partyId, userId, targetUserId) {
  const party = partyOfMember(state, partyId, userId);
  if (!state.users.has(targetUserId)) fail(404, 'User not found', 'NOT_FOUND');
  if (targetUserId === userId || party.members.includes(targetUserId)) {
    fail(409, 'Already in the party', 'ALREADY_MEMBER');
  }
  if (!areFriends(state, userId, targetUserId)) fail(403, 'Only friends can be invited', 'NOT_FRIENDS');
  if (party.members.length >= PARTY_LIMIT) fail(409, 'The party is full', 'PARTY_FULL');
  party.invited.add(targetUserId);
  const from = state.users.get(userId);
  emitToUsers(state, [targetUserId], 'matchmaking:party_invite', {
    ...record(party),
    invitedBy: { id: userId, username: from.username, displayName: from.displayName ?? null, avatarUrl: from.avatarUrl ?? null },
  });
  return { partyId: party.id, invitedUserId: targetUserId };
}

export function joinParty(state, partyId, userId) {
  const area = matchmakingState(state);
  const party = area.parties.get(partyId);
  if (!party || !(party.invited.has(userId) || party.members.includes(userId))) {
    fail(404, 'Party not found', 'NOT_FOUND');
  }
  if (party.members.includes(userId)) return record(party);
  if (area.partyOf.has(userId)) fail(409, 'Already in a party', 'ALREADY_IN_PARTY');
  if (party.members.length >= PARTY_LIMIT) fail(409, 'The party is full', 'PARTY_FULL');
  leaveQueueAsParty(state, party, userId, 'party_changed');
  party.invited.delete(userId);
  party.members.push(userId);
  area.partyOf.set(userId, party.id);
  announce(state, party);
  return record(party);
}

function disband(state, party) {
  const area = matchmakingState(state);
  for (const id of party.members) area.partyOf.delete(id);
  area.parties.delete(party.id);
}

/** A member leaves; the leader leaving, or the last member, ends the party. */
export function leaveParty(state, partyId, userId) {
  const area = matchmakingState(state);
  const party = partyOfMember(state, partyId, userId);
  leaveQueueAsParty(state, party, userId, 'left_party');
  if (party.members[0] === userId || party.members.length === 1) {
    disband(state, party);
    announce(state, party, { disbanded: true });
    return { disbanded: true, members: [] };
  }
  party.members = party.members.filter((id) => id !== userId);
  area.partyOf.delete(userId);
  announce(state, party, { gone: [userId] });
  return { disbanded: false, members: [...party.members] };
}

export function kickFromParty(state, partyId, userId, targetUserId) {
  const area = matchmakingState(state);
  const party = partyOfMember(state, partyId, userId);
  if (party.members[0] !== userId) fail(403, 'Only the party leader can remove members', 'FORBIDDEN');
  if (targetUserId === userId) fail(400, 'The leader leaves instead', 'BAD_REQUEST');
  if (!party.members.includes(targetUserId)) fail(404, 'Not a member of the party', 'NOT_FOUND');
  leaveQueueAsParty(state, party, userId, 'party_changed');
  party.members = party.members.filter((id) => id !== targetUserId);
  area.partyOf.delete(targetUserId);
  announce(state, party, { gone: [targetUserId], kicked: true });
  return record(party);
}
