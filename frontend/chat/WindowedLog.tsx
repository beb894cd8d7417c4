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
import './windowedLog.css';

/** Within this distance of the end the log counts as read to the bottom. */
export const AT_BOTTOM_PX = 100;
/** Within this distance of the top the next older page is asked for. */
export const NEAR_TOP_PX = 100;
/** Rows drawn beyond each edge of the view, so a short scroll finds them ready. */
const OVERSCAN = 12;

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
  const focused = useRef<number | null>(null);
  const lastKey = useRef<string | undefined>(undefined);
  const count = items.length;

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
  const shown = useRef(items);
  shown.current = items;
  // The row places are worked out again, for every row held, whenever the key function is a new
  // one; kept while the rows are the same, a scroll or a row's measuring redraws only the rows in
  // view instead of walking thousands.
  const sizeOf = useCallback(
    (index: number) => {
      const item = items[index] as T;
      const at = given.current;
      if (at.items[index] === item) return at.sizes[index]!;
      let known = guesses.current.get(item);
      if (!known) {
        const guess = estimateSize(item, index);
        known = { guess, size: learned.current.get(guess) ?? guess };
        guesses.current.set(item, known);
      }
      at.items[index] = item;
      at.sizes[index] = known.size;
      return known.size;
    },
    [items, estimateSize],
  );
  const keyOf = useCallback((index: number) => itemKey(items[index] as T), [items, itemKey]);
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
    count,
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
      const keep = focused.current;
      if (keep !== null && keep < start && keep < range.count) indexes.push(keep);
      for (let i = start; i <= end; i++) indexes.push(i);
      if (keep !== null && keep > end && keep < range.count) indexes.push(keep);
      return indexes;
    },
  });
  list.current = virtualizer;

  // The rows start below whatever is drawn before them, which changes with these two.
  const empty = count === 0;
  useLayoutEffect(() => {
    setMargin(sizer.current?.offsetTop ?? 0);
  }, [hasMore, empty]);

  // The first rows open at the newest message.
  useLayoutEffect(() => {
    if (lastKey.current === undefined && newestKey !== undefined) virtualizer.scrollToEnd();
    lastKey.current = newestKey;
  }, [newestKey, virtualizer]);

  const scrollToEnd = useCallback(
    () => virtualizer.scrollToEnd({ behavior: 'smooth' }),
    [virtualizer],
  );
  useImperativeHandle(
    handle,
    () => ({
      jumpTo: (key) => {
        const index = findLast(items, itemKey, key);
        if (index < 0) return false;
        virtualizer.scrollToIndex(index, { align: 'center' });
        return true;
      },
      scrollToEnd,
    }),
    [items, itemKey, virtualizer, scrollToEnd],
  );

  const onScroll = useCallback(() => {
    const el = scroller.current;
    if (!el) return;
    setShowJump(!atBottomOf(el));
    if (hasMore && el.scrollTop < NEAR_TOP_PX) loadMore();
  }, [hasMore, loadMore]);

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
        onFocus={(e) => (focused.current = rowOf(e.target))}
        onBlur={() => (focused.current = null)}
      >
        {before}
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
              aria-posinset={row.index + 1}
              aria-setsize={hasMore ? -1 : count}
              style={{ transform: `translateY(${row.start - margin}px)` }}
            >
              {renderItem(items[row.index] as T, row.index)}
            </div>
          ))}
        </div>
      </div>
      {showJump && renderJump?.(scrollToEnd)}
    </>
  );
}

function findLast<T>(items: readonly T[], itemKey: (item: T) => string, key: string) {
  for (let i = items.length - 1; i >= 0; i--) if (itemKey(items[i] as T) === key) return i;
  return -1;
}
