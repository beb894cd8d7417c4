import { CLIENT_EVENTS } from './events';
import { getSocket } from './socket';

function send(event: string, payload: Record<string, unknown>): void {
  getSocket()?.emit(event, payload);
}

export { joinChannel, leaveChannel } from './rooms';
export const joinDmChannel = (dmChannelId: string) => send(CLIENT_EVENTS.dmJoin, { dmChannelId });
export const leaveDmChannel = (dmChannelId: string) => send(CLIENT_EVENTS.dmLeave, { dmChannelId });
export const sendTyping = (channelId: string) => send(CLIENT_EVENTS.typingStart, { channelId });
export const stopTyping = (channelId: string) => send(CLIENT_EVENTS.typingStop, { channelId });
/**
 * Asks the server to delete one of the user's own messages in a direct conversation. Answers
 * false, sending nothing, while there is no connection: the request would otherwise wait in the
 * client's buffer while the message already looked deleted.
 */
export function deleteDmMessage(dmChannelId: string, messageId: string): boolean {
  const socket = getSocket();
  if (!socket?.connected) return false;
  socket.emit(CLIENT_EVENTS.dmMessageDelete, { channelId: dmChannelId, messageId });
  return true;
}
