import { heldChannelRooms, markRoomCaughtUp, markRoomLapsed } from '../realtime/rooms';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { messageService } from './messageService';
import type { Message } from './types';
import { useChatInputStore } from './useChatInputStore';
import { hasLoadedPage, useMessageStore } from './useMessageStore';

/** Messages read to bring a held channel up to date: one page of the chat's size. */
export const CATCH_UP_LIMIT = 50;
const PREVIEW_LENGTH = 100;

/**
 * What a channel missed counts as it would have live: unread where the channel is not the open
 * one (the server's count too for a channel of the open server), and the newest one with text as
 * the last-message preview. The user's own messages (sent from another window) are never unread.
 */
function countMissed(channelId: string, missed: readonly Message[]): void {
  const ownId = useAuthStore.getState().user?.id;
  const others = missed.filter((m) => m.userId !== ownId);
  const servers = useServerStore.getState();
  const channel = servers.channels.find((c) => c.id === channelId);
  const newest = [...missed].reverse().find((m) => m.content !== '');
  if (channel && newest) {
    useChatInputStore.getState().setLastMessagePreview({
      username: newest.user?.displayName || newest.user?.username || '',
      content: newest.content.slice(0, PREVIEW_LENGTH),
      channelName: channel.name,
      timestamp: Date.now(),
    });
  }
  if (others.length === 0 || channelId === servers.activeChannelId) return;
  const serverId = channel ? (servers.activeServerId ?? undefined) : undefined;
  servers.incrementUnread(channelId, serverId, others.length);
}

const catching = new Map<string, Promise<void>>();

/**
 * Reads the channel's newest page and merges it into the held history: what was said while its
 * live messages stopped appears once, in place, and counts as unread. A failed read leaves the
 * channel marked as behind, so the next chance tries again. Callers asking while a read of the
 * channel runs share it.
 */
export function catchUpChannel(channelId: string): Promise<void> {
  const running = catching.get(channelId);
  if (running) return running;
  const read = readNewest(channelId).finally(() => catching.delete(channelId));
  catching.set(channelId, read);
  return read;
}

async function readNewest(channelId: string): Promise<void> {
  try {
    const page = await messageService.getMessages(channelId, { limit: CATCH_UP_LIMIT });
    const oldestFirst = [...page.messages].reverse();
    const missed = useMessageStore
      .getState()
      .catchUpMessages(channelId, oldestFirst, page.nextCursor, page.hasMore);
    markRoomCaughtUp(channelId);
    countMissed(channelId, missed);
  } catch (error) {
    markRoomLapsed(channelId);
    throw error;
  }
}

/**
 * The chat's step of the reconnect resync: every channel whose room is held and whose history is
 * held reads its newest page, one after another; a failure skips only that channel.
 */
export async function catchUpHeldChannels(): Promise<void> {
  for (const channelId of heldChannelRooms()) {
    if (!hasLoadedPage(useMessageStore.getState(), channelId)) continue;
    try {
      await catchUpChannel(channelId);
    } catch {
      /* that channel stays behind until it is shown again */
    }
  }
}
