import { useEffect, useRef, useState, type ReactNode } from 'react';

export interface ChunkedListProps<T> {
  items: readonly T[];
  renderItem: (item: T) => ReactNode;
  /** Class of each list element (one per chunk). */
  className?: string;
  /** The height one row is assumed to have before its chunk was ever shown. */
  estimatedRowHeight: number;
  chunkSize?: number;
}

// Chunks this far outside the scrolling box are already rendered, so a slow scroll never
// reaches an empty stretch.
const MARGIN = '600px 0px';

function scrollParent(element: HTMLElement): HTMLElement | null {
  for (let box = element.parentElement; box; box = box.parentElement) {
    if (/auto|scroll/.test(getComputedStyle(box).overflowY)) return box;
  }
  return null;
}

interface ChunkProps<T> extends Omit<ChunkedListProps<T>, 'items' | 'chunkSize'> {
  items: readonly T[];
  initiallyShown: boolean;
}

function Chunk<T>({
  items,
  renderItem,
  className,
  estimatedRowHeight,
  initiallyShown,
}: ChunkProps<T>) {
  const ref = useRef<HTMLUListElement>(null);
  // While out of sight, the height the rows had when last shown (null: never shown).
  const [view, setView] = useState<{ shown: boolean; height: number | null }>({
    shown: initiallyShown,
    height: null,
  });

  useEffect(() => {
    const element = ref.current;
    if (!element || typeof IntersectionObserver === 'undefined') {
      setView({ shown: true, height: null });
      return;
    }
    const observer = new IntersectionObserver(
      ([entry]) => {
        if (!entry) return;
        if (entry.isIntersecting) setView((old) => ({ ...old, shown: true }));
        else setView({ shown: false, height: element.getBoundingClientRect().height });
      },
      { root: scrollParent(element), rootMargin: MARGIN },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  if (view.shown) {
    return (
      <ul ref={ref} className={className}>
        {items.map(renderItem)}
      </ul>
    );
  }
  // Out of sight: an empty list of the height the rows had (or are likely to have).
  const blank = view.height ?? items.length * estimatedRowHeight;
  return <ul ref={ref} className={className} style={{ height: blank }} aria-hidden="true" />;
}

/**
 * A long list rendered in chunks, each only while it is near the view: a list of a thousand
 * rows mounts and scrolls like one of a few dozen. A short list is one plain list.
 */
export function ChunkedList<T>({ items, chunkSize = 50, ...rest }: ChunkedListProps<T>) {
  const chunks: T[][] = [];
  for (let i = 0; i < items.length; i += chunkSize) chunks.push(items.slice(i, i + chunkSize));
  if (chunks.length <= 1) {
    return <ul className={rest.className}>{items.map(rest.renderItem)}</ul>;
  }
  return (
    <>
      {chunks.map((chunk, index) => (
        <Chunk key={index} items={chunk} initiallyShown={index === 0} {...rest} />
      ))}
    </>
  );
}
