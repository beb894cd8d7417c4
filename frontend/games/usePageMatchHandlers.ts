import { useEffect, useRef, useSyncExternalStore } from 'react';
import { useNavigate } from 'react-router-dom';
import { getSocket, subscribeSocket } from '../realtime/socket';
import { runAllReadySteps } from './allReadySteps';
import { fieldsOf, matchFromPayload, namesMe, textOf } from './matchPayloads';
import { useMatchmakingStore } from './useMatchmakingStore';

const store = () => useMatchmakingStore.getState();

/**
 * The page's own listeners on the realtime connection while it is open: the found match with
 * its conversation, ready flags, everyone ready (which navigates) and the match's room. On
 * unmount exactly these four are removed; the app-wide handlers stay bound.
 */
export function usePageMatchHandlers(): void {
  const socket = useSyncExternalStore(subscribeSocket, getSocket);
  const navigate = useNavigate();
  const navigateRef = useRef(navigate);
  useEffect(() => {
    navigateRef.current = navigate;
  });

  useEffect(() => {
    if (!socket) return;
    const onMatchFound = (payload: unknown) => {
      const p = fieldsOf(payload);
      if (!namesMe(p.playerIds)) return;
      const match = matchFromPayload(payload);
      if (!match) return;
      store().setQueueStatus('matched');
      store().setMatch(match);
      const dmChannelId = textOf(p.dmChannelId);
      if (dmChannelId) store().setDmChannelId(dmChannelId);
    };
    const onReadyUpdate = (payload: unknown) => {
      const userId = textOf(fieldsOf(payload).userId);
      if (userId) store().updateReadyPlayer(userId);
    };
    const onAllReady = (payload: unknown) => {
      if (!namesMe(fieldsOf(payload).playerIds)) return;
      store().setQueueStatus('ready');
      runAllReadySteps(navigateRef.current);
    };
    const onRoomReady = (payload: unknown) => {
      const p = fieldsOf(payload);
      if (!namesMe(p.playerIds)) return;
      const roomId = textOf(p.roomId);
      if (roomId) store().setVoiceRoomId(roomId);
      const dmChannelId = textOf(p.dmChannelId);
      if (dmChannelId) store().setDmChannelId(dmChannelId);
    };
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
