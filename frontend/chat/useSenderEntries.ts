import { useMemo } from 'react';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import type { SenderDecorations } from './MessageItem';
import { startsWithAll } from './messageLineage';
import type { Message } from './types';

export interface SenderEntry {
  name: string;
  avatar: string | null;
  decorations?: SenderDecorations;
}

/**
 * The name, avatar and decorations to draw each author with: the active server's members first
 * (nickname, display name, user name), then the summaries the held messages carry. Members'
 * entries change only with the member list, so message rows are not redrawn for new messages.
 */
export function useSenderEntries(messages: readonly Message[]): Map<string, SenderEntry> {
  const members = useServerStore((s) => s.members);
  const ownId = useAuthStore((s) => s.user?.id);
  const ownAvatar = useAuthStore((s) => s.user?.avatarUrl ?? null);
  const memberEntries = useMemo(() => {
    const entries = new Map<string, SenderEntry>();
    for (const member of members) {
      const user = member.user;
      entries.set(member.userId, {
        name: member.nickname || user?.displayName || user?.username || 'Unknown',
        avatar: user?.avatarUrl ?? null,
        decorations: {
          avatarDecoration: user?.activeAvatarDecoration ?? null,
          nameColor: user?.activeNameColor ?? null,
          chatBubble: user?.activeChatBubble ?? null,
        },
      });
    }
    return entries;
  }, [members]);
  const carried = useMemo(() => messageSenders(messages), [messages]);
  return useMemo(() => {
    const entries = new Map(memberEntries);
    for (const [userId, entry] of carried) if (!entries.has(userId)) entries.set(userId, entry);
    // One's own picture is the one just set, also where the messages carry an older one.
    const own = ownId ? entries.get(ownId) : undefined;
    if (own && ownId) entries.set(ownId, { ...own, avatar: ownAvatar });
    return entries;
  }, [memberEntries, carried, ownId, ownAvatar]);
}

/** The last list read and the authors its messages carry, first summary of each author. */
let last: { messages: readonly Message[]; senders: ReadonlyMap<string, SenderEntry> } | null = null;

/**
 * The authors the messages carry summaries of. A list that only grew at its end is read from
 * where the last one ended, and while no new author comes the answer is the same map, so a
 * stream of messages does not redraw the rows for their senders.
 */
function messageSenders(messages: readonly Message[]): ReadonlyMap<string, SenderEntry> {
  let from = 0;
  let senders: Map<string, SenderEntry> | ReadonlyMap<string, SenderEntry> = new Map();
  if (last && startsWithAll(messages, last.messages)) {
    from = last.messages.length;
    senders = last.senders;
  }
  let copied = false;
  for (let i = from; i < messages.length; i += 1) {
    const message = messages[i]!;
    if (senders.has(message.userId) || !message.user) continue;
    if (!copied) {
      senders = new Map(senders);
      copied = true;
    }
    (senders as Map<string, SenderEntry>).set(message.userId, {
      name: message.user.displayName || message.user.username,
      avatar: message.user.avatarUrl ?? null,
    });
  }
  last = { messages, senders };
  return senders;
}
