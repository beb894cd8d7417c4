import type { SocketHandlers } from '../realtime/socketHandlers';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { toast } from '../shell/feedback/useToastStore';
import { onChecked } from '../shell/records/check';
import { allReadyArrived, matchCancelled, partySearchEnded } from './matchFlow';
import { namesMe, ownUserId } from './matchPayloads';
import { holdParty } from './partyActions';
import {
  allReadyEventSchema,
  lfgAcceptedEventSchema,
  lfgPostClosedEventSchema,
  lfgPostSchema,
  matchCancelledEventSchema,
  matchSchema,
  partyInviteEventSchema,
  partyQueuedEventSchema,
  partyUpdatedEventSchema,
  queueCancelledEventSchema,
  queueUpdateEventSchema,
  readyUpdateEventSchema,
  roomReadyEventSchema,
  teamReadyEventSchema,
} from './records';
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
function partyUpdated({
  partyId,
  members,
  disbanded,
  kicked,
}: {
  partyId: string;
  members: string[];
  disbanded: boolean;
  kicked: boolean;
}): void {
  const me = ownUserId();
  if (!me) return;
  const held = parties().party;
  if (disbanded || !members.includes(me)) {
    parties().removeInvite(partyId);
    if (held?.partyId !== partyId) return;
    holdParty(null);
    if (kicked) toast.info('Partiden çıkarıldın');
    else if (disbanded && held.members[0] !== me) toast.info('Parti dağıldı');
    return;
  }
  if (!held || held.partyId === partyId) holdParty({ partyId, members });
}

// The app-wide half of matchmaking, bound for the whole signed-in session: wherever the user is,
// a found match, its start (whose conversation and rating the main layout then opens) and its
// end reach them. The team-finding page adds its own handlers while it is open.
export const matchmakingSocketHandlers: SocketHandlers = {
  'matchmaking:match_found': onChecked('matchmaking:match_found', matchSchema, (match) => {
    if (!namesMe(match.playerIds)) return;
    matchmaking().setQueueStatus('matched');
    matchmaking().setMatch(match);
    toast.success('Eşleşme bulundu! 🎮');
  }),
  'matchmaking:ready_update': onChecked(
    'matchmaking:ready_update',
    readyUpdateEventSchema,
    ({ userId }) => matchmaking().updateReadyPlayer(userId),
  ),
  'matchmaking:all_ready': onChecked('matchmaking:all_ready', allReadyEventSchema, (p) => {
    if (!namesMe(p.playerIds)) return;
    toast.success('Herkes hazır! Oyuna geçin! 🎯🔥');
    allReadyArrived(p);
  }),
  'matchmaking:room_ready': onChecked('matchmaking:room_ready', roomReadyEventSchema, (p) => {
    if (!namesMe(p.playerIds)) return;
    if (p.roomId) matchmaking().setVoiceRoomId(p.roomId);
    if (p.dmChannelId) matchmaking().setDmChannelId(p.dmChannelId);
  }),
  'matchmaking:match_cancelled': onChecked(
    'matchmaking:match_cancelled',
    matchCancelledEventSchema,
    matchCancelled,
  ),
  'matchmaking:queue_cancelled': onChecked(
    'matchmaking:queue_cancelled',
    queueCancelledEventSchema,
    partySearchEnded,
  ),
  'matchmaking:queue_update': onChecked(
    'matchmaking:queue_update',
    queueUpdateEventSchema,
    ({ game, count }) => {
      const entry = matchmaking().queueEntry;
      if (entry && entry.game === game) matchmaking().setQueueCount(count);
    },
  ),
  'matchmaking:party_invite': onChecked(
    'matchmaking:party_invite',
    partyInviteEventSchema,
    ({ partyId, members, invitedBy }) => {
      if (parties().party?.partyId === partyId) return;
      const fromName = invitedBy.displayName ?? (invitedBy.username || 'Kullanıcı');
      const avatarUrl = invitedBy.avatarUrl;
      parties().addInvite({ partyId, fromId: invitedBy.id, fromName, avatarUrl, members });
      useNotificationStore.getState().addNotification({
        type: 'party_invite',
        title: fromName,
        body: 'seni partiye davet etti',
        partyId,
        ...(avatarUrl ? { avatarUrl } : {}),
      });
    },
  ),
  'matchmaking:party_updated': onChecked(
    'matchmaking:party_updated',
    partyUpdatedEventSchema,
    partyUpdated,
  ),
  // The leader queued the party: its other members queue with them.
  'matchmaking:party_queued': onChecked(
    'matchmaking:party_queued',
    partyQueuedEventSchema,
    ({ entry }) => {
      if (matchmaking().queueStatus !== 'idle') return;
      matchmaking().setQueueStatus('queuing');
      matchmaking().setQueueTime(0);
      matchmaking().setQueueEntry(entry);
      toast.info('Parti lideri eşleşme aramaya başladı');
    },
  ),
  'lfg:post_created': onChecked('lfg:post_created', lfgPostSchema, (post) => lfg().addPost(post)),
  'lfg:post_updated': onChecked('lfg:post_updated', lfgPostSchema, (post) =>
    lfg().updatePost(post),
  ),
  'lfg:post_closed': onChecked('lfg:post_closed', lfgPostClosedEventSchema, ({ postId }) =>
    lfg().removePost(postId),
  ),
  'lfg:application_accepted': onChecked(
    'lfg:application_accepted',
    lfgAcceptedEventSchema,
    ({ targetUserId }) => {
      if (targetUserId === ownUserId()) toast.success('Başvurun kabul edildi! 🎮');
    },
  ),
  'lfg:team_ready': onChecked('lfg:team_ready', teamReadyEventSchema, (p) => {
    if (namesMe(p.memberIds)) toast.success('Takım hazır! 🎮🎯');
  }),
};
