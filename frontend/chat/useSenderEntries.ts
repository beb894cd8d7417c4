import { useMemo } from 'react';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import type { SenderDecorations } from './MessageItem';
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
  return useMemo(() => {
    const entries = new Map(memberEntries);
    for (const message of messages) {
      if (entries.has(message.userId) || !message.user) continue;
      entries.set(message.userId, {
        name: message.user.displayName || message.user.username,
        avatar: message.user.avatarUrl ?? null,
      });
    }
    // One's own picture is the one just set, also where the messages carry an older one.
    const own = ownId ? entries.get(ownId) : undefined;
    if (own && ownId) entries.set(ownId, { ...own, avatar: ownAvatar });
    return entries;
  }, [memberEntries, messages, ownId, ownAvatar]);
}
