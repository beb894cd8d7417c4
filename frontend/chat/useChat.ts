import { useCallback, useEffect, useRef, useState } from 'react';
import { joinChannel, leaveChannel, sendTyping, stopTyping } from '../realtime/emit';
import { roomLapsed } from '../realtime/rooms';
import { useAuthStore } from '../session/useAuthStore';
import { useServerStore } from '../servers/useServerStore';
import { catchUpChannel } from './channelCatchUp';
import { messageService } from './messageService';
import type { Attachment, Message, Reactions } from './types';
import { uploadFile } from './uploadFile';
import { hasLoadedPage, useMessageStore } from './useMessageStore';

export const PAGE_SIZE = 50;
export const TYPING_STOP_MS = 3_000;
const NO_MESSAGES: Message[] = [];
const NO_NAMES: string[] = [];

/**
 * The open channel's room is held once, whichever chat logic noticed the change first; a view
 * that goes away while its channel stays open keeps the room (another view of the same channel
 * usually takes its place).
 */
let openRoom: string | null = null;

function holdOpenRoom(channelId: string | null): void {
  if (openRoom === channelId) return;
  if (openRoom) leaveChannel(openRoom);
  openRoom = channelId;
  if (channelId) joinChannel(channelId);
}

/** Forgets the held room (sign-out: the connection and its rooms are gone). */
export function forgetOpenRoom(): void {
  openRoom = null;
}

const store = () => useMessageStore.getState();

async function loadPage(
  channelId: string,
  cursor: string | undefined,
  apply: 'set' | 'prepend',
): Promise<void> {
  const page = await messageService.getMessages(channelId, {
    limit: PAGE_SIZE,
    ...(cursor ? { cursor } : {}),
  });
  const oldestFirst = [...page.messages].reverse();
  if (apply === 'set') store().setFirstPage(channelId, oldestFirst, page.nextCursor, page.hasMore);
  else store().prependMessages(channelId, oldestFirst, page.nextCursor, page.hasMore);
}

/** The user's reactions toggled for one emoji: the user added, or removed (and the emoji with them). */
function toggled(reactions: Reactions, emoji: string, userId: string): Reactions {
  const users = reactions[emoji] ?? [];
  if (!users.includes(userId)) return { ...reactions, [emoji]: [...users, userId] };
  const rest = users.filter((id) => id !== userId);
  const next = { ...reactions };
  if (rest.length > 0) next[emoji] = rest;
  else delete next[emoji];
  return next;
}

/**
 * The logic of the open text channel: its messages and typing names, paging, sending, editing,
 * deleting, reactions and the typing signal. Loads and changes that fail leave the state as it
 * was; a failed send rejects, so the composer can give the text and files back.
 */
export function useChat() {
  const channelId = useServerStore((s) => s.activeChannelId);
  const messages = useMessageStore((s) => (channelId ? s.messages[channelId] : undefined));
  const hasMore = useMessageStore((s) => (channelId ? (s.hasMore[channelId] ?? true) : false));
  const typingUsers = useMessageStore((s) => (channelId ? s.typingUsers[channelId] : undefined));
  const loading = useRef(false);
  const typingTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  /** The channel whose "typing:stop" is still due. */
  const typingChannel = useRef<string | null>(null);

  /** The channel whose first page failed to load, until a new try answers. */
  const [failedChannel, setFailedChannel] = useState<string | null>(null);
  /** Bumped by "Try again": the first page is asked for once more. */
  const [tries, setTries] = useState(0);

  useEffect(() => {
    holdOpenRoom(channelId);
    if (!channelId) return;
    useServerStore.getState().clearUnread(channelId);
    // A history held from before its room was let go may lack what was said since.
    if (hasLoadedPage(store(), channelId)) {
      if (roomLapsed(channelId))
        catchUpChannel(channelId).catch(() => {
          /* the held list stays; the next opening tries again */
        });
      return;
    }
    // Live messages alone are no history: without a stored page the first one still loads.
    if (loading.current) return;
    loading.current = true;
    setFailedChannel(null);
    loadPage(channelId, undefined, 'set')
      .catch(() => {
        // Nothing is held of the channel: the view says so and offers a new try, rather than
        // showing placeholder rows that never fill.
        if (useServerStore.getState().activeChannelId === channelId) setFailedChannel(channelId);
      })
      .finally(() => {
        loading.current = false;
      });
  }, [channelId, tries]);

  const retryFirstPage = useCallback(() => {
    setFailedChannel(null);
    setTries((n) => n + 1);
  }, []);

  // A typing signal still running when the view closes or the channel changes ends at once, so
  // the others do not see the user typing where the user has gone.
  useEffect(
    () => () => {
      if (typingChannel.current) stopTyping(typingChannel.current);
      typingChannel.current = null;
      clearTimeout(typingTimer.current);
    },
    [channelId],
  );

  const loadMore = useCallback(async () => {
    if (!channelId || loading.current) return;
    const state = store();
    const cursor = state.cursors[channelId];
    if (!(state.hasMore[channelId] ?? true) || !cursor) return;
    loading.current = true;
    try {
      await loadPage(channelId, cursor, 'prepend');
    } catch {
      /* the list stays as it was */
    } finally {
      loading.current = false;
    }
  }, [channelId]);

  const sendMessage = useCallback(
    async (content: string, replyToId?: string, attachments?: Attachment[]) => {
      const text = content.trim();
      const files = attachments ?? [];
      if (!channelId || (text === '' && files.length === 0)) return;
      const message = await messageService.sendMessage(channelId, {
        content: text,
        attachments: files,
        ...(replyToId ? { replyToId } : {}),
      });
      // A malformed answer is left to the message's realtime event.
      if (message) store().addMessage(channelId, message);
    },
    [channelId],
  );

  const editMessage = useCallback(
    async (messageId: string, content: string) => {
      if (!channelId) return;
      try {
        const message = await messageService.editMessage(channelId, messageId, { content });
        store().updateMessage(channelId, messageId, message);
      } catch {
        /* the message keeps its text */
      }
    },
    [channelId],
  );

  const deleteMessage = useCallback(
    async (messageId: string) => {
      if (!channelId) return;
      try {
        await messageService.deleteMessage(channelId, messageId);
        store().removeMessage(channelId, messageId);
      } catch {
        /* the message stays */
      }
    },
    [channelId],
  );

  const addReaction = useCallback(
    async (messageId: string, emoji: string) => {
      const userId = useAuthStore.getState().user?.id;
      if (!channelId || !userId) return;
      const held = store().messages[channelId]?.find((m) => m.id === messageId);
      const before = held ? (held.reactions ?? {}) : undefined;
      const hadMine = before?.[emoji]?.includes(userId) ?? false;
      if (before)
        store().updateMessage(channelId, messageId, { reactions: toggled(before, emoji, userId) });
      try {
        if (hadMine) await messageService.removeReaction(channelId, messageId, emoji);
        else await messageService.addReaction(channelId, messageId, emoji);
      } catch {
        if (before) store().updateMessage(channelId, messageId, { reactions: before });
      }
    },
    [channelId],
  );

  const handleTyping = useCallback(() => {
    if (!channelId) return;
    sendTyping(channelId);
    clearTimeout(typingTimer.current);
    typingChannel.current = channelId;
    typingTimer.current = setTimeout(() => {
      typingChannel.current = null;
      stopTyping(channelId);
    }, TYPING_STOP_MS);
  }, [channelId]);

  return {
    channelId,
    messages: messages ?? NO_MESSAGES,
    hasMore,
    /** True when the open channel's first page failed and nothing of it is held. */
    loadFailed: !!channelId && failedChannel === channelId && !messages?.length,
    retryFirstPage,
    typingUsers: typingUsers ?? NO_NAMES,
    loadMore,
    sendMessage,
    editMessage,
    deleteMessage,
    addReaction,
    handleTyping,
    uploadFile,
  };
}
