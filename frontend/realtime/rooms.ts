import { CLIENT_EVENTS } from './events';
import { getSocket } from './socket';

/**
 * Channel rooms are shared: the open chat, the server dashboard and the voice room's chat may all
 * want one channel's live messages. Each holder counts once; the room is joined when the first
 * holder comes and left when the last one goes. Counted rooms outlive a lost connection: the
 * resync after every (re)connect joins each of them again.
 */
const holders = new Map<string, number>();

/**
 * Channels whose room was let go (or whose catch-up after a reconnect failed): their live messages
 * stopped, so a history held for them may lack what was said since. Catching up takes them out.
 */
const lapsed = new Set<string>();

// Only a live connection takes room events; the resync joins what was counted meanwhile.
function sendNow(event: string, channelId: string): void {
  const socket = getSocket();
  if (socket?.connected) socket.emit(event, { channelId });
}

/** Counts one holder of the channel's room; the first one joins it. */
export function joinChannel(channelId: string): void {
  const count = holders.get(channelId) ?? 0;
  holders.set(channelId, count + 1);
  if (count === 0) sendNow(CLIENT_EVENTS.channelJoin, channelId);
}

/** Drops one holder of the channel's room; the last one leaves it. A room nobody holds: nothing. */
export function leaveChannel(channelId: string): void {
  const count = holders.get(channelId) ?? 0;
  if (count === 0) return;
  if (count > 1) {
    holders.set(channelId, count - 1);
    return;
  }
  holders.delete(channelId);
  lapsed.add(channelId);
  sendNow(CLIENT_EVENTS.channelLeave, channelId);
}

/** Whether the channel's live messages stopped since its history was last brought up to date. */
export function roomLapsed(channelId: string): boolean {
  return lapsed.has(channelId);
}

/** Marks the channel's held history as possibly behind (a catch-up that failed). */
export function markRoomLapsed(channelId: string): void {
  lapsed.add(channelId);
}

/** The channel's held history is up to date again. */
export function markRoomCaughtUp(channelId: string): void {
  lapsed.delete(channelId);
}

/** The channels whose rooms someone holds, in the order they were first joined. */
export function heldChannelRooms(): string[] {
  return [...holders.keys()];
}

/** Joins every held room again, once each (after a connection came up). */
export function rejoinHeldRooms(): void {
  for (const channelId of heldChannelRooms()) sendNow(CLIENT_EVENTS.channelJoin, channelId);
}

// A new account starts holding nothing: the last account's rooms are never joined again.
/** Forgets every held room (sign-out). */
export function forgetHeldRooms(): void {
  holders.clear();
  lapsed.clear();
}
