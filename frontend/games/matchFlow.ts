import { toast } from '../shell/feedback/useToastStore';
import { i18next } from '../shell/i18n/i18n';
import type { QueueEntry } from './matchmakingTypes';
import { fieldsOf, textOf } from './matchPayloads';
import { useMatchmakingStore } from './useMatchmakingStore';
import { isRatingAskedFor, useRatingDialogStore } from './useRatingDialogStore';

// What the server says about a found match and a party's search, applied the same way whether
// the team-finding page is open or not: the app-wide handlers, the page's own ones and the
// answers of the user's own requests all lead here.

const store = () => useMatchmakingStore.getState();

interface Person {
  username: string;
  displayName: string | null;
}

const nameOf = (person: Person) => person.displayName || person.username || 'Kullanıcı';

/**
 * Everyone confirmed the match the user holds (the one named, when the server names it): it has
 * started. The main layout takes it from there to the conversation and the rating.
 */
export function allReadyArrived({
  matchId,
  dmChannelId,
}: {
  matchId?: string;
  dmChannelId?: string | null;
}): void {
  const match = store().match;
  if (!match || (matchId && matchId !== match.id)) return;
  store().setQueueStatus('ready');
  if (dmChannelId) store().setDmChannelId(dmChannelId);
  store().setAllReadyMatchId(match.id);
}

/** True when the held match has started (everyone confirmed), as far as this side knows. */
export function hasStarted(matchId: string): boolean {
  const { allReadyMatchId, match } = store();
  if (allReadyMatchId === matchId || isRatingAskedFor(matchId)) return true;
  return match?.id === matchId && match.players.length > 0 && match.players.every((p) => p.ready);
}

/**
 * A player left the found match before it started: it is over for the user too, who is back in
 * the queue with the entry given (or at the form) and is told who left. Nothing asks them to
 * rate it.
 */
export function matchCancelled({
  matchId,
  leftBy,
  status,
  entry,
}: {
  matchId: string;
  leftBy: Person;
  status: 'queuing' | 'idle';
  entry: QueueEntry | null;
}): void {
  if (store().match?.id !== matchId) return;
  const { pending, shown } = useRatingDialogStore.getState();
  if (pending?.request.matchId === matchId || shown?.matchId === matchId) {
    useRatingDialogStore.getState().reset();
  }
  const name = nameOf(leftBy);
  if (status === 'queuing' && entry) {
    store().setMatch(null);
    store().setDmChannelId(null);
    store().setVoiceRoomId(null);
    store().setAllReadyMatchId(null);
    store().setQueueEntry(entry);
    store().setQueueTime(0);
    store().setQueueStatus('queuing');
    toast.info(i18next.t('matchmaking.playerLeftRequeued', { name }));
  } else {
    store().reset();
    toast.info(i18next.t('matchmaking.playerLeftMatch', { name }));
  }
}

const QUEUE_END_TEXTS = {
  cancelled: 'matchmaking.memberCancelled',
  left_party: 'matchmaking.memberLeftParty',
  party_changed: 'matchmaking.partyChanged',
} as const;

/** The party's search ended by another member's hand: the user leaves the queue and is told. */
export function partySearchEnded({
  partyId,
  by,
  reason,
}: {
  partyId: string;
  by: Person;
  reason: keyof typeof QUEUE_END_TEXTS;
}): void {
  const { queueStatus, queueEntry, partyId: heldParty } = store();
  if (queueStatus !== 'queuing') return;
  const entryParty = textOf(fieldsOf(queueEntry).partyId);
  if (entryParty !== partyId && !(entryParty === undefined && heldParty === partyId)) return;
  store().reset();
  toast.info(i18next.t(QUEUE_END_TEXTS[reason], { name: nameOf(by) }));
}
