import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import type { Message } from './types';

/** Within this distance of the end the list counts as read to the bottom. */
export const AT_BOTTOM_PX = 100;

/**
 * The list's scrolling: it follows new messages while the user is at the bottom, and keeps the
 * row being read in place when an older page is put before it. Rows that grow after they were
 * drawn (a picture, a preview, an embed loading) keep a list read to the bottom at its end, so
 * the newest message is never left half hidden.
 */
export function useStickToBottom(
  listRef: RefObject<HTMLDivElement | null>,
  messages: readonly Message[],
) {
  const atBottom = useRef(true);
  const [showJump, setShowJump] = useState(false);
  const last = useRef<{ firstId?: string; lastId?: string; height: number }>({ height: 0 });

  useLayoutEffect(() => {
    const list = listRef.current;
    if (!list) return;
    const previous = last.current;
    const firstId = messages[0]?.id;
    const lastId = messages[messages.length - 1]?.id;
    const prepended =
      previous.firstId !== undefined &&
      firstId !== previous.firstId &&
      lastId === previous.lastId &&
      messages.some((m) => m.id === previous.firstId);
    if (prepended) {
      list.scrollTop += list.scrollHeight - previous.height;
    } else if (atBottom.current && messages.length > 0) {
      const first = previous.lastId === undefined;
      list.scrollTo({ top: list.scrollHeight, behavior: first ? 'auto' : 'smooth' });
    }
    last.current = { firstId, lastId, height: list.scrollHeight };
  }, [listRef, messages]);

  useEffect(() => {
    const list = listRef.current;
    if (!list || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => {
      if (atBottom.current) list.scrollTop = list.scrollHeight;
    });
    for (const row of Array.from(list.children)) observer.observe(row);
    return () => observer.disconnect();
  }, [listRef, messages]);

  const onScroll = useCallback(() => {
    const list = listRef.current;
    if (!list) return;
    atBottom.current = list.scrollHeight - list.scrollTop - list.clientHeight < AT_BOTTOM_PX;
    setShowJump(!atBottom.current);
  }, [listRef]);

  const jumpToEnd = useCallback(() => {
    listRef.current?.scrollTo({ top: listRef.current.scrollHeight, behavior: 'smooth' });
  }, [listRef]);

  return { onScroll, showJump, jumpToEnd };
}
