import { create } from 'zustand';
import type { PartyAnswer } from './matchmakingTypes';

/** An invitation to a friend's party that the user has not answered yet. */
export interface PartyInvite {
  partyId: string;
  /** Who sent it. */
  fromId: string;
  fromName: string;
  avatarUrl: string | null;
  /** The party's members when the invitation was sent, the leader first. */
  members: string[];
}

interface PartyState {
  /** The party the user is in, the leader first; it outlives a match. */
  party: PartyAnswer | null;
  /** Invitations not yet answered, newest first. */
  invites: PartyInvite[];
  setParty: (party: PartyAnswer | null) => void;
  /** Puts the invitation first, in place of an earlier one to the same party. */
  addInvite: (invite: PartyInvite) => void;
  removeInvite: (partyId: string) => void;
  reset: () => void;
}

/** The user's own party and the invitations to others' parties. */
export const usePartyStore = create<PartyState>()((set) => ({
  party: null,
  invites: [],
  setParty: (party) => set({ party }),
  addInvite: (invite) =>
    set((s) => ({
      invites: [invite, ...s.invites.filter((i) => i.partyId !== invite.partyId)],
    })),
  removeInvite: (partyId) =>
    set((s) => ({ invites: s.invites.filter((i) => i.partyId !== partyId) })),
  reset: () => set({ party: null, invites: [] }),
}));
