import type { DmChannel, Message } from '../chat/types';
import { useMessageStore } from '../chat/useMessageStore';
import { useAuthStore } from '../session/useAuthStore';
import { dmService } from './dmService';
import { reloadDmChannels } from './socialEvents';
import { DM_PAGE_SIZE } from './useDmMessages';

const messages = () => useMessageStore.getState();
const timeOf = (at: string | undefined | null) => (at ? Date.parse(at) : Number.NaN);

/** The time of each held conversation's newest message, as the list knew it. */
const lastTimes = (channels: readonly DmChannel[]) =>
  new Map(channels.map((c) => [c.id, timeOf(c.lastMessage?.createdAt)]));

/** Whether the list's newest message is later than the one known before (a new DM counts). */
function spokeSince(channel: DmChannel, before: Map<string, number>): boolean {
  const now = timeOf(channel.lastMessage?.createdAt);
  if (Number.isNaN(now)) return false;
  const was = before.get(channel.id);
  return was === undefined || Number.isNaN(was) || now > was;
}

/**
 * Reads the conversation's newest page: a held history takes what it missed, merged in place;
 * answers the messages newer than what was known (the held ones, else the list's last line).
 */
async function readMissed(channelId: string, knownUntil: number | undefined): Promise<Message[]> {
  const page = await dmService.getMessages(channelId, { limit: DM_PAGE_SIZE });
  const oldestFirst = [...page.messages].reverse();
  if (channelId in messages().dmHasMore)
    return messages().catchUpDmMessages(channelId, oldestFirst, page.nextCursor, page.hasMore);
  return oldestFirst.filter(
    (m) => knownUntil === undefined || Number.isNaN(knownUntil) || timeOf(m.createdAt) > knownUntil,
  );
}

/**
 * The direct messages' step of the reconnect resync: the conversation list is read again; the
 * open conversation and every one that was written in meanwhile read their newest page, and what
 * others wrote there counts as unread unless that conversation is open. A list not loaded yet is
 * left to its first load (there is nothing to compare with). Each failure skips one conversation.
 */
export async function catchUpDms(): Promise<void> {
  const held = messages().dmChannels;
  if (held.length === 0) return;
  const before = lastTimes(held);
  await reloadDmChannels();
  const ownId = useAuthStore.getState().user?.id;
  for (const channel of messages().dmChannels) {
    const open = channel.id === messages().activeDmChannelId;
    const spoke = spokeSince(channel, before);
    if (!spoke && !(open && channel.id in messages().dmHasMore)) continue;
    try {
      const missed = await readMissed(channel.id, before.get(channel.id));
      const unread = missed.filter((m) => m.userId !== ownId).length;
      if (unread > 0 && channel.id !== messages().activeDmChannelId)
        messages().incrementDmUnread(channel.id, unread);
    } catch {
      /* this conversation stays as it was */
    }
  }
}
