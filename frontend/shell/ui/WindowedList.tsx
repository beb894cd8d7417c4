import { useVirtualizer, type Virtualizer } from '@tanstack/react-virtual';
import { useCallback, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { observeScrollerRect } from './virtualRect';
import './windowedList.css';

/** Rows drawn beyond each edge of the view, so a short scroll finds them ready. */
const OVERSCAN = 8;

export interface WindowedListProps<T> {
  /**
   * The element that scrolls, once it is in the page (kept in state by its owner, so the list
   * is drawn again when it arrives); several lists may share one, each at its own place in it.
   */
  scroller: HTMLElement | null;
  items: readonly T[];
  itemKey: (item: T) => string;
  /** A first guess of a row's height; every row is measured once it is drawn. */
  estimateSize: (item: T) => number;
  renderItem: (item: T) => ReactNode;
  className?: string;
  /** Changes whenever something above the list in the scroller may have changed height. */
  layoutKey?: unknown;
  /** Told the list's height whenever it changes, so lists below it can move. */
  onHeight?: (height: number) => void;
}

/**
 * A list of which only the rows in and near the scroller's view are in the page: a thousand
 * rows mount and scroll like a few dozen. Rows are measured as they are drawn.
 */
export function WindowedList<T>({
  scroller,
  items,
  itemKey,
  estimateSize,
  renderItem,
  className,
  layoutKey,
  onHeight,
}: WindowedListProps<T>) {
  const list = useRef<HTMLUListElement>(null);
  const [margin, setMargin] = useState(0);
  // The virtualizer works out every row's place again whenever its key function is a new one:
  // kept while the rows are the same, a scroll or a row's measuring costs only the rows in view.
  const sizeOf = useCallback(
    (index: number) => estimateSize(items[index] as T),
    [items, estimateSize],
  );
  const keyOf = useCallback((index: number) => itemKey(items[index] as T), [items, itemKey]);
  // The virtualizer's functions change on every scroll; nothing here memoises them.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer: Virtualizer<HTMLElement, Element> = useVirtualizer({
    count: items.length,
    getScrollElement: () => scroller,
    observeElementRect: observeScrollerRect,
    estimateSize: sizeOf,
    getItemKey: keyOf,
    overscan: OVERSCAN,
    scrollMargin: margin,
  });
  const height = virtualizer.getTotalSize();

  // The list's place in the scroller, read again whenever what is above it may have moved.
  useLayoutEffect(() => {
    const el = list.current;
    const box = scroller;
    if (!el || !box) return;
    const top = el.getBoundingClientRect().top - box.getBoundingClientRect().top + box.scrollTop;
    setMargin(Math.round(top));
  }, [scroller, layoutKey]);
  useLayoutEffect(() => onHeight?.(height), [height, onHeight]);

  return (
    <ul ref={list} className={className} data-windowed-list="" style={{ height }}>
      {virtualizer.getVirtualItems().map((row) => (
        <li
          key={row.key as string}
          data-index={row.index}
          ref={virtualizer.measureElement}
          aria-posinset={row.index + 1}
          aria-setsize={items.length}
          style={{ transform: `translateY(${row.start - margin}px)` }}
        >
          {renderItem(items[row.index] as T)}
        </li>
      ))}
    </ul>
  );
}
