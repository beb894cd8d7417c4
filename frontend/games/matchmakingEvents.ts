import type { SocketHandlers } from '../realtime/socketHandlers';
import { toast } from '../shell/feedback/useToastStore';
import type { LfgPost } from './matchmakingTypes';
import { fieldsOf, matchFromPayload, namesMe, ownUserId, textOf } from './matchPayloads';
import { useLfgStore } from './useLfgStore';
import { useMatchmakingStore } from './useMatchmakingStore';

const matchmaking = () => useMatchmakingStore.getState();
const lfg = () => useLfgStore.getState();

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
