import { registerSocketHandlers } from '../realtime/socketHandlers';
import { toast } from '../shell/feedback/useToastStore';
import { onChecked } from '../shell/records/check';
import { namesMe, ownUserId } from './matchPayloads';
import {
  allReadyEventSchema,
  lfgAcceptedEventSchema,
  lfgPostClosedEventSchema,
  lfgPostSchema,
  matchSchema,
  queueUpdateEventSchema,
  readyUpdateEventSchema,
  teamReadyEventSchema,
} from './records';
import { useLfgStore } from './useLfgStore';
import { useMatchmakingStore } from './useMatchmakingStore';

const matchmaking = () => useMatchmakingStore.getState();
const lfg = () => useLfgStore.getState();

// The app-wide half of matchmaking, bound for the whole signed-in session; the team-finding
// page adds its own handlers for navigation and the ready steps while it is open.
registerSocketHandlers('matchmaking', {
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
    if (namesMe(p.playerIds)) toast.success('Herkes hazır! Oyuna geçin! 🎯🔥');
  }),
  'matchmaking:queue_update': onChecked(
    'matchmaking:queue_update',
    queueUpdateEventSchema,
    ({ game, count }) => {
      const entry = matchmaking().queueEntry;
      if (entry && entry.game === game) matchmaking().setQueueCount(count);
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
});
