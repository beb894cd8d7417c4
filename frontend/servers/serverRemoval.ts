import { useChatInputStore } from '../chat/useChatInputStore';
import { useMessageStore } from '../chat/useMessageStore';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import { i18next } from '../shell/i18n/i18n';
import { channelIdsOf, useServerStore } from './useServerStore';

/** How the user came to be out of a server, as the service tells it. */
export type RemovalReason = 'left' | 'kicked' | 'banned';

/**
 * Takes away everything this page shows of a server the user is no longer in: its place on the
 * rail and its lists (the open view goes home), the unread marks of it and its channels, their
 * held messages, the bottom bar's last-message preview from it and its notifications.
 */
export function forgetServer(serverId: string): void {
  const channelIds = channelIdsOf(useServerStore.getState(), serverId);
  useServerStore.getState().removeServer(serverId);
  const messages = useMessageStore.getState();
  for (const channelId of channelIds) messages.clearMessages(channelId);
  const chat = useChatInputStore.getState();
  if (chat.lastMessagePreview?.serverId === serverId) chat.setLastMessagePreview(null);
  useNotificationStore.getState().removeServerNotifications(serverId, channelIds);
}

/**
 * The user is out of a server: a kick or a ban is told in a notice that stays until it is
 * closed, naming the server; leaving (here or in another window) is the user's own doing and
 * is not announced. Nothing of the server stays shown.
 */
export function serverLeft(serverId: string, reason: RemovalReason = 'left'): void {
  const server = useServerStore.getState().servers.find((s) => s.id === serverId);
  if (!server) return;
  forgetServer(serverId);
  if (reason === 'left') return;
  const key = reason === 'banned' ? 'server.removedBanned' : 'server.removedKicked';
  // A duration of 0 keeps the notice up until the user closes it.
  useToastStore.getState().addToast('warning', i18next.t(key, { server: server.name }), 0);
}
