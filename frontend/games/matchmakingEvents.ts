import type { SocketHandlers } from '../realtime/socketHandlers';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { toast } from '../shell/feedback/useToastStore';
import type { LfgPost, QueueEntry } from './matchmakingTypes';
import { fieldsOf, idsOf, matchFromPayload, namesMe, ownUserId, textOf } from './matchPayloads';
import { holdParty } from './partyActions';
import { useLfgStore } from './useLfgStore';
import { useMatchmakingStore } from './useMatchmakingStore';
import { usePartyStore } from './usePartyStore';

const matchmaking = () => useMatchmakingStore.getState();
const lfg = () => useLfgStore.getState();

const parties = () => usePartyStore.getState();

/**
 * A party changed: a member holds its new members; one who is no longer in it (removed, or the
 * party ended) lets it go, told so unless they left it themselves.
 */
function partyUpdated(payload: unknown): void {
  const p = fieldsOf(payload);
  const partyId = textOf(p.partyId);
  const me = ownUserId();
  if (!partyId || !me) return;
  const members = idsOf(p.members);
  const held = parties().party;
  if (p.disbanded === true || !members.includes(me)) {
    parties().removeInvite(partyId);
    if (held?.partyId !== partyId) return;
    holdParty(null);
    if (p.kicked === true) toast.info('Partiden çıkarıldın');
    else if (p.disbanded === true && held.members[0] !== me) toast.info('Parti dağıldı');
    return;
  }
  if (!held || held.partyId === partyId) holdParty({ partyId, members });
}

const postOf = (payload: unknown): LfgPost | undefined => {
  const post = fieldsOf(payload);
  return textOf(post.id) ? (post as LfgPost) : undefined;
};

// The app-wide half of matchmaking, bound for the whole signed-in session; the team-finding
// page adds its own handlers for navigation and the ready steps while it is open.
export const matchmakingSocketHandlers: SocketHandlers = {
  'matchmaking:match_found': (payload) => {
    if (!namesMe(fieldsOf(payload).playerIds)) return;
    const match = matchFromPayload(payload);
    if (!match) return;
    matchmaking().setQueueStatus('matched');
    matchmaking().setMatch(match);
    toast.success('Eşleşme bulundu! 🎮');
  },
  'matchmaking:ready_update': (payload) => {
    const userId = textOf(fieldsOf(payload).userId);
    if (userId) matchmaking().updateReadyPlayer(userId);
  },
  'matchmaking:all_ready': (payload) => {
    if (namesMe(fieldsOf(payload).playerIds)) toast.success('Herkes hazır! Oyuna geçin! 🎯🔥');
  },
  'matchmaking:queue_update': (payload) => {
    const { game, count } = fieldsOf(payload);
    const entry = matchmaking().queueEntry;
    if (!entry || typeof game !== 'string' || entry.game !== game) return;
    if (typeof count === 'number' && Number.isFinite(count)) matchmaking().setQueueCount(count);
  },
  'matchmaking:party_invite': (payload) => {
    const p = fieldsOf(payload);
    const partyId = textOf(p.partyId);
    const from = fieldsOf(p.invitedBy);
    const fromId = textOf(from.id);
    if (!partyId || !fromId || parties().party?.partyId === partyId) return;
    const fromName = textOf(from.displayName) ?? textOf(from.username) ?? 'Kullanıcı';
    const avatarUrl = textOf(from.avatarUrl) ?? null;
    parties().addInvite({ partyId, fromId, fromName, avatarUrl, members: idsOf(p.members) });
    useNotificationStore.getState().addNotification({
      type: 'party_invite',
      title: fromName,
      body: 'seni partiye davet etti',
      partyId,
      ...(avatarUrl ? { avatarUrl } : {}),
    });
  },
  'matchmaking:party_updated': partyUpdated,
  // The leader queued the party: its other members queue with them.
  'matchmaking:party_queued': (payload) => {
    const entry = fieldsOf(fieldsOf(payload).entry);
    if (!textOf(entry.game) || !textOf(entry.userId)) return;
    if (matchmaking().queueStatus !== 'idle') return;
    matchmaking().setQueueStatus('queuing');
    matchmaking().setQueueTime(0);
    matchmaking().setQueueEntry(entry as QueueEntry);
    toast.info('Parti lideri eşleşme aramaya başladı');
  },
  'lfg:post_created': (payload) => {
    const post = postOf(payload);
    if (post) lfg().addPost(post);
  },
  'lfg:post_updated': (payload) => {
    const post = postOf(payload);
    if (post) lfg().updatePost(post);
  },
  'lfg:post_closed': (payload) => {
    const postId = textOf(fieldsOf(payload).postId);
    if (postId) lfg().removePost(postId);
  },
  'lfg:application_accepted': (payload) => {
    const me = ownUserId();
    if (me && fieldsOf(payload).targetUserId === me) toast.success('Başvurun kabul edildi! 🎮');
  },
  'lfg:team_ready': (payload) => {
    if (namesMe(fieldsOf(payload).memberIds)) toast.success('Takım hazır! 🎮🎯');
  },
};
