import { measureElement, useVirtualizer, type Virtualizer } from '@tanstack/react-virtual';
import {
  useCallback,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  useState,
  type ReactNode,
  type Ref,
} from 'react';
import { observeScrollerRect } from '../shell/ui/virtualRect';
import { moveWindow, placeWindow, windowAround, windowAtEnd, type LogWindow } from './logWindow';
import './windowedLog.css';

/** Within this distance of the end the log counts as read to the bottom. */
export const AT_BOTTOM_PX = 100;
/** Within this distance of the top the next older page is asked for. */
export const NEAR_TOP_PX = 100;
/** Rows drawn beyond each edge of the view, so a short scroll finds them ready. */
const OVERSCAN = 12;
/**
 * Held rows laid out at once, around the view; the window moves by a step when the view comes
 * near its edge. The list's library works out the places of all the rows it is given whenever
 * rows come or go at an edge (every frame of a burst, every older page).
 */
export const WINDOW_ROWS = 300;
const WINDOW_STEP = 100;
/** Within this distance of the window's edge the window moves. */
const WINDOW_EDGE_PX = 600;

export interface WindowedLogHandle {
  /** Scrolls the row of this key into the middle of the view; false when it is not held. */
  jumpTo: (key: string) => boolean;
  scrollToEnd: () => void;
}

export interface WindowedLogProps<T> {
  items: readonly T[];
  itemKey: (item: T) => string;
  /** A first guess of a row's height; every row is measured once it is drawn. */
  estimateSize: (item: T, index: number) => number;
  renderItem: (item: T, index: number) => ReactNode;
  hasMore: boolean;
  loadMore: () => void;
  className: string;
  rowClassName?: string;
  label?: string;
  /** Drawn above the rows, inside the scrolled area (the load button, placeholders). */
  before?: ReactNode;
  /** Drawn over the log while it is not read to the bottom (the jump button). */
  renderJump?: (scrollToEnd: () => void) => ReactNode;
  handle?: Ref<WindowedLogHandle>;
}

/** A row's first guess and the height it was given until it is measured. */
interface Guess {
  guess: number;
  size: number;
}

/** The height a log is taken to have before it is laid out: the window's. */
const openingHeight = () => (typeof window === 'undefined' ? 0 : window.innerHeight);

function atBottomOf(el: HTMLElement) {
  return el.scrollHeight - el.scrollTop - el.clientHeight < AT_BOTTOM_PX;
}

/**
 * A log of messages, oldest first, of which only the rows in and near the view are in the page.
 * Rows are measured as they are drawn and whenever their size changes (a picture loading), and
 * a change above the view moves the view with it, so the row being read stays where it is, also
 * when an older page is put before it. New rows are followed while the log is read to the bottom.
 */
export function WindowedLog<T extends object>({
  items,
  itemKey,
  estimateSize,
  renderItem,
  hasMore,
  loadMore,
  className,
  rowClassName,
  label,
  before,
  renderJump,
  handle,
}: WindowedLogProps<T>) {
  const scroller = useRef<HTMLDivElement>(null);
  const sizer = useRef<HTMLDivElement>(null);
  const [margin, setMargin] = useState(0);
  const [showJump, setShowJump] = useState(false);
  const lastKey = useRef<string | undefined>(undefined);
  const count = items.length;
  const keyAt = (index: number) => itemKey(items[index] as T);

  // The window of held rows given to the list, found again by its edge rows as rows come and go.
  const win = useRef<LogWindow | null>(null);
  const viewLow = useRef(true);
  const [, redraw] = useState(0);
  /** A scroll waiting for the window it needs to be drawn. */
  const pending = useRef<{ index: number } | 'end' | null>(null);
  const focusedItem = useRef<T | null>(null);
  const keepAt = () => {
    const item = focusedItem.current;
    return item ? items.lastIndexOf(item) : undefined;
  };
  const placed = placeWindow(win.current, count, keyAt, WINDOW_ROWS, viewLow.current, keepAt());
  win.current = placed;
  const windowed = useRef<readonly T[]>([]);
  if (!sameRun(windowed.current, items, placed.start, placed.end))
    windowed.current = items.slice(placed.start, placed.end);
  const rows = windowed.current;
  const offset = placed.start;

  // One message arriving glides into view; a batch is shown at once, so a fast stream never
  // leaves the follow behind.
  const newestKey = count > 0 ? itemKey(items[count - 1] as T) : undefined;
  const previousIndex =
    lastKey.current === undefined ? -1 : findLast(items, itemKey, lastKey.current);
  const follow = previousIndex >= 0 && previousIndex === count - 2 ? 'smooth' : 'auto';

  // A row not yet drawn is given the height last measured for a row of the same first guess, and
  // keeps it until it is measured itself, so the places of unmeasured rows above the view never
  // move. An older page of rows like those read before is then placed right at once: measuring
  // its rows moves nothing, and every move of a row above the view costs the list a walk over the
  // places of all rows held.
  const guesses = useRef(new WeakMap<T, Guess>());
  const learned = useRef(new Map<number, number>());
  // The sizes given, by index, with the row each was given to: the list asks for every unmeasured
  // row on each change of the row count, and rows added at the end keep the others' indexes.
  const given = useRef<{ items: T[]; sizes: number[] }>({ items: [], sizes: [] });
  const shown = useRef(rows);
  shown.current = rows;
  // The row places are worked out again, for every row held, whenever the key function is a new
  // one; kept while the rows are the same, a scroll or a row's measuring redraws only the rows in
  // view instead of walking thousands.
  const sizeOf = useCallback(
    (index: number) => {
      const item = rows[index] as T;
      const at = given.current;
      if (at.items[index] === item) return at.sizes[index]!;
      let known = guesses.current.get(item);
      if (!known) {
        const guess = estimateSize(item, offset + index);
        known = { guess, size: learned.current.get(guess) ?? guess };
        guesses.current.set(item, known);
      }
      at.items[index] = item;
      at.sizes[index] = known.size;
      return known.size;
    },
    [rows, estimateSize, offset],
  );
  const keyOf = useCallback((index: number) => itemKey(rows[index] as T), [rows, itemKey]);
  const measure = useCallback(
    (
      el: Element,
      entry: ResizeObserverEntry | undefined,
      list: Virtualizer<HTMLDivElement, Element>,
    ) => {
      const size = measureElement(el, entry, list);
      const index = list.indexFromElement(el);
      const item = shown.current[index];
      const known = item && guesses.current.get(item);
      if (known) learned.current.set(known.guess, size);
      return size;
    },
    [],
  );

  // Held rows open at the newest, so the first pass already draws the rows at the end, as tall as
  // the window until the scroller is measured, instead of the oldest rows drawn and thrown away.
  const list = useRef<Virtualizer<HTMLDivElement, Element> | null>(null);
  const initialOffset = useCallback(
    () => Math.max(0, (list.current?.getTotalSize() ?? 0) - openingHeight()),
    [],
  );

  // The virtualizer's functions change on every scroll; nothing here memoises them.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer: Virtualizer<HTMLDivElement, Element> = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    observeElementRect: observeScrollerRect,
    initialRect: { width: 0, height: openingHeight() },
    initialOffset,
    estimateSize: sizeOf,
    getItemKey: keyOf,
    measureElement: measure,
    overscan: OVERSCAN,
    scrollMargin: margin,
    anchorTo: 'end',
    followOnAppend: follow,
    scrollEndThreshold: AT_BOTTOM_PX,
    // The focused row stays in the page while it is scrolled away, so the keyboard keeps it.
    rangeExtractor: (range) => {
      const indexes: number[] = [];
      const start = Math.max(range.startIndex - range.overscan, 0);
      const end = Math.min(range.endIndex + range.overscan, range.count - 1);
      const item = focusedItem.current;
      const at = item ? shown.current.indexOf(item) : -1;
      const keep = at >= 0 ? at : null;
      if (keep !== null && keep < start && keep < range.count) indexes.push(keep);
      for (let i = start; i <= end; i++) indexes.push(i);
      if (keep !== null && keep > end && keep < range.count) indexes.push(keep);
      return indexes;
    },
  });
  list.current = virtualizer;

  // The rows start below whatever is drawn before them, which changes with these three; what goes
  // before the rows (the load button, the channel's start) shows only above the oldest held row.
  const empty = count === 0;
  const atOldest = offset === 0;
  useLayoutEffect(() => {
    setMargin(sizer.current?.offsetTop ?? 0);
  }, [hasMore, empty, atOldest]);

  // A jump or the end asked for outside the window: the window was moved, now the scroll.
  useLayoutEffect(() => {
    const want = pending.current;
    if (!want) return;
    pending.current = null;
    if (want === 'end') virtualizer.scrollToEnd({ behavior: 'smooth' });
    else virtualizer.scrollToIndex(want.index - offset, { align: 'center' });
  });

  // The first rows open at the newest message.
  useLayoutEffect(() => {
    if (lastKey.current === undefined && newestKey !== undefined) virtualizer.scrollToEnd();
    lastKey.current = newestKey;
  }, [newestKey, virtualizer]);

  const held = useRef(items);
  held.current = items;
  const scrollToEnd = useCallback(() => {
    const all = held.current;
    const at = win.current;
    if (at && at.end < all.length) {
      viewLow.current = true;
      win.current = windowAtEnd(all.length, WINDOW_ROWS, (i) => itemKey(all[i] as T));
      pending.current = 'end';
      redraw((n) => n + 1);
      return;
    }
    virtualizer.scrollToEnd({ behavior: 'smooth' });
  }, [virtualizer, itemKey]);
  useImperativeHandle(
    handle,
    () => ({
      jumpTo: (key) => {
        const index = findLast(items, itemKey, key);
        if (index < 0) return false;
        if (index >= placed.start && index < placed.end) {
          virtualizer.scrollToIndex(index - placed.start, { align: 'center' });
          return true;
        }
        const moved = windowAround(index, items.length, WINDOW_ROWS, (i) => itemKey(items[i] as T));
        viewLow.current = index - moved.start >= (moved.end - moved.start) / 2;
        win.current = moved;
        pending.current = { index };
        redraw((n) => n + 1);
        return true;
      },
      scrollToEnd,
    }),
    [items, itemKey, virtualizer, scrollToEnd, placed],
  );

  const onScroll = useCallback(() => {
    const el = scroller.current;
    const at = win.current;
    if (!el || !at) return;
    setShowJump(!atBottomOf(el) || at.end < held.current.length);
    viewLow.current = el.scrollTop + el.clientHeight / 2 > el.scrollHeight / 2;
    // Near an edge of the window that is not the edge of the held rows, the window moves on.
    const all = held.current;
    const key = (i: number) => itemKey(all[i] as T);
    const item = focusedItem.current;
    const keep = item ? all.lastIndexOf(item) : undefined;
    if (at.start > 0 && el.scrollTop < WINDOW_EDGE_PX) {
      win.current = moveWindow(at, true, WINDOW_STEP, WINDOW_ROWS, key, keep);
      redraw((n) => n + 1);
    } else if (
      at.end < all.length &&
      el.scrollHeight - el.scrollTop - el.clientHeight < WINDOW_EDGE_PX
    ) {
      win.current = moveWindow(at, false, WINDOW_STEP, WINDOW_ROWS, key, keep);
      redraw((n) => n + 1);
    } else if (at.start === 0 && hasMore && el.scrollTop < NEAR_TOP_PX) loadMore();
  }, [hasMore, loadMore, itemKey]);

  const rowOf = (target: EventTarget | null) => {
    const row = target instanceof Element ? target.closest('[data-index]') : null;
    return row ? Number(row.getAttribute('data-index')) : null;
  };

  return (
    <>
      <div
        className={className}
        ref={scroller}
        onScroll={onScroll}
        role="log"
        aria-label={label}
        onFocus={(e) => {
          const index = rowOf(e.target);
          focusedItem.current = index === null ? null : (shown.current[index] ?? null);
        }}
        onBlur={() => (focusedItem.current = null)}
      >
        {atOldest && before}
        <div
          ref={sizer}
          className="windowed-log__rows"
          data-held={count}
          style={{ height: virtualizer.getTotalSize() }}
        >
          {virtualizer.getVirtualItems().map((row) => (
            <div
              key={row.key as string}
              data-index={row.index}
              ref={virtualizer.measureElement}
              className={rowClassName}
              role="article"
              aria-posinset={offset + row.index + 1}
              aria-setsize={hasMore ? -1 : count}
              style={{ transform: `translateY(${row.start - margin}px)` }}
            >
              {renderItem(rows[row.index] as T, offset + row.index)}
            </div>
          ))}
        </div>
      </div>
      {showJump && renderJump?.(scrollToEnd)}
    </>
  );
}

/** Whether `run` holds the very rows `start` to `end` of `items`. */
function sameRun<T>(run: readonly T[], items: readonly T[], start: number, end: number) {
  if (run.length !== end - start) return false;
  for (let i = 0; i < run.length; i += 1) if (run[i] !== items[start + i]) return false;
  return true;
}

function findLast<T>(items: readonly T[], itemKey: (item: T) => string, key: string) {
  for (let i = items.length - 1; i >= 0; i--) if (itemKey(items[i] as T) === key) return i;
  return -1;
}
