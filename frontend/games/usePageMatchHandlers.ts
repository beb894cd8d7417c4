import { useEffect, useSyncExternalStore } from 'react';
import { getSocket, subscribeSocket } from '../realtime/socket';
import { onChecked } from '../shell/records/check';
import { allReadyArrived } from './matchFlow';
import { namesMe } from './matchPayloads';
import {
  allReadyEventSchema,
  matchSchema,
  readyUpdateEventSchema,
  roomReadyEventSchema,
} from './records';
import { useMatchmakingStore } from './useMatchmakingStore';

const store = () => useMatchmakingStore.getState();

/**
 * The page's own listeners on the realtime connection while it is open: the found match with
 * its conversation, ready flags, everyone ready and the match's room. On unmount exactly these
 * four are removed; the app-wide handlers stay bound (and lead to the same effects).
 */
export function usePageMatchHandlers(): void {
  const socket = useSyncExternalStore(subscribeSocket, getSocket);

  useEffect(() => {
    if (!socket) return;
    const onMatchFound = onChecked('matchmaking:match_found', matchSchema, (match) => {
      if (!namesMe(match.playerIds)) return;
      store().setQueueStatus('matched');
      store().setMatch(match);
      if (match.dmChannelId) store().setDmChannelId(match.dmChannelId);
    });
    const onReadyUpdate = onChecked('matchmaking:ready_update', readyUpdateEventSchema, (p) =>
      store().updateReadyPlayer(p.userId),
    );
    const onAllReady = onChecked('matchmaking:all_ready', allReadyEventSchema, (p) => {
      if (namesMe(p.playerIds)) allReadyArrived(p);
    });
    const onRoomReady = onChecked('matchmaking:room_ready', roomReadyEventSchema, (p) => {
      if (!namesMe(p.playerIds)) return;
      if (p.roomId) store().setVoiceRoomId(p.roomId);
      if (p.dmChannelId) store().setDmChannelId(p.dmChannelId);
    });
    const handlers = [
      ['matchmaking:match_found', onMatchFound],
      ['matchmaking:ready_update', onReadyUpdate],
      ['matchmaking:all_ready', onAllReady],
      ['matchmaking:room_ready', onRoomReady],
    ] as const;
    for (const [event, handler] of handlers) socket.on(event, handler);
    return () => {
      for (const [event, handler] of handlers) socket.off(event, handler);
    };
  }, [socket]);
}
