import { useAuthStore } from '../session/useAuthStore';
import type { UserStatus } from '../session/types';
import { CLIENT_EVENTS } from './events';
import { noteLiveStatus } from './liveStatuses';
import { getSocket } from './socket';

export type { UserStatus } from '../session/types';

export const USER_STATUSES: readonly UserStatus[] = [
  'ONLINE',
  'IDLE',
  'DO_NOT_DISTURB',
  'IN_GAME',
  'OFFLINE',
];

/** The label of each status a user can choose (the running game sets "IN_GAME"). */
export const STATUS_LABEL_KEYS = {
  ONLINE: 'status.online',
  IDLE: 'status.idle',
  DO_NOT_DISTURB: 'status.dnd',
  OFFLINE: 'status.invisible',
} as const satisfies Partial<Record<UserStatus, string>>;

/** Sends the user's presence; nothing while the connection is down. */
export function sendPresence(status: UserStatus, auto = false): boolean {
  const socket = getSocket();
  if (!socket?.connected) return false;
  socket.emit(CLIENT_EVENTS.presenceUpdate, auto ? { status, auto: true } : { status });
  return true;
}

/**
 * "user:status": noted for the lists read meanwhile; for the signed-in user the record takes the
 * new status.
 */
export function applyOwnStatus(payload: { userId: string; status: UserStatus }): void {
  noteLiveStatus(payload.userId, payload.status);
  const auth = useAuthStore.getState();
  if (auth.user && payload.userId === auth.user.id) auth.updateUser({ status: payload.status });
}
