import { useNotificationStore } from '../realtime/useNotificationStore';
import { getApiErrorReason } from '../session/apiErrors';
import { toast } from '../shell/feedback/useToastStore';
import { matchmakingService } from './matchmakingService';
import type { PartyAnswer } from './matchmakingTypes';
import { fieldsOf, idsOf, ownUserId, textOf } from './matchPayloads';
import { useMatchmakingStore } from './useMatchmakingStore';
import { usePartyStore } from './usePartyStore';

/** A party record from the API or an event: its id and at least one member; else null. */
export function partyOf(value: unknown): PartyAnswer | null {
  const p = fieldsOf(value);
  const partyId = textOf(p.partyId);
  const members = idsOf(p.members);
  return partyId && members.length > 0 ? { partyId, members } : null;
}

/** The party the user is in now (null: none), held where the page and the events read it. */
export function holdParty(party: PartyAnswer | null): void {
  usePartyStore.getState().setParty(party);
  useMatchmakingStore.getState().setPartyId(party?.partyId ?? null);
}

/** An invitation answered on the page or in the bell: its bell entries count as read. */
export function settleInvite(partyId: string): void {
  usePartyStore.getState().removeInvite(partyId);
  const notifications = useNotificationStore.getState();
  for (const n of notifications.notifications) {
    if (n.type === 'party_invite' && n.partyId === partyId && !n.read) notifications.markRead(n.id);
  }
}

/**
 * Joins the party of an invitation and reads it; answers whether the user is in it now. A refusal
 * keeps the invitation and says why.
 */
export async function joinInvitedParty(partyId: string): Promise<boolean> {
  const parties = usePartyStore.getState();
  const invite = parties.invites.find((i) => i.partyId === partyId);
  try {
    await matchmakingService.joinParty(partyId);
  } catch (error) {
    toast.error(getApiErrorReason(error) ?? 'Partiye katılınamadı');
    return false;
  }
  settleInvite(partyId);
  const me = ownUserId();
  const read = partyOf(await matchmakingService.getParty(partyId));
  const known = [...(invite?.members ?? []), ...(me ? [me] : [])];
  holdParty(read ?? { partyId, members: [...new Set(known)] });
  toast.success('Partiye katıldın!');
  return true;
}
