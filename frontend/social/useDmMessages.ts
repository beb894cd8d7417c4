import { useCallback, useEffect, useRef } from 'react';
import type { Message } from '../chat/types';
import { useMessageStore } from '../chat/useMessageStore';
import { joinDmChannel, leaveDmChannel } from '../realtime/emit';
import { dmService } from './dmService';

export const DM_PAGE_SIZE = 50;
const NO_MESSAGES: Message[] = [];

/** Joins the open DM's room, leaving the previous one's; closing the view sends nothing. */
function useDmRoom(dmChannelId: string | null): void {
  const previous = useRef<string | null>(null);
  useEffect(() => {
    if (!dmChannelId || previous.current === dmChannelId) return;
    if (previous.current) leaveDmChannel(previous.current);
    joinDmChannel(dmChannelId);
    previous.current = dmChannelId;
  }, [dmChannelId]);
}

/**
 * The open DM's messages, oldest first: the first page when the store holds none, older pages
 * on request while more exist. One load at a time; failures keep what is shown.
 */
export function useDmMessages(dmChannelId: string | null) {
  useDmRoom(dmChannelId);
  const messages = useMessageStore((s) =>
    dmChannelId ? (s.dmMessages[dmChannelId] ?? NO_MESSAGES) : NO_MESSAGES,
  );
  const hasMore = useMessageStore((s) =>
    dmChannelId ? (s.dmHasMore[dmChannelId] ?? true) : false,
  );
  const loading = useRef(false);

  useEffect(() => {
    // Messages that arrived by event before the DM was first opened do not count as loaded.
    if (!dmChannelId || dmChannelId in useMessageStore.getState().dmHasMore) return;
    loading.current = true;
    dmService
      .getMessages(dmChannelId, { limit: DM_PAGE_SIZE })
      .then((page) => {
        const store = useMessageStore.getState();
        const list = [...(page.messages ?? [])].reverse();
        const arrived = (store.dmMessages[dmChannelId] ?? []).filter(
          (m) => !list.some((loaded) => loaded.id === m.id),
        );
        store.setDmMessages(
          dmChannelId,
          [...list, ...arrived],
          page.nextCursor ?? null,
          !!page.hasMore,
        );
      })
      .catch(() => {})
      .finally(() => {
        loading.current = false;
      });
  }, [dmChannelId]);

  const loadMore = useCallback(() => {
    if (!dmChannelId || loading.current) return;
    const store = useMessageStore.getState();
    const cursor = store.dmCursors[dmChannelId];
    if (store.dmHasMore[dmChannelId] === false || !cursor) return;
    loading.current = true;
    dmService
      .getMessages(dmChannelId, { limit: DM_PAGE_SIZE, cursor })
      .then((page) => {
        const older = [...(page.messages ?? [])].reverse();
        useMessageStore
          .getState()
          .prependDmMessages(dmChannelId, older, page.nextCursor ?? null, !!page.hasMore);
      })
      .catch(() => {})
      .finally(() => {
        loading.current = false;
      });
  }, [dmChannelId]);

  return { messages, hasMore, loadMore };
}
