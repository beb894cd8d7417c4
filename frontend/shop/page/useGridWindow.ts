import { useLayoutEffect, useState, type RefObject } from 'react';

/** The grid's measures: cards of at least CARD_MIN_WIDTH, rows of CARD_HEIGHT, GAP between. */
export const CARD_MIN_WIDTH = 180;
export const CARD_HEIGHT = 250;
export const GRID_GAP = 14;
const ROW = CARD_HEIGHT + GRID_GAP;
/** Rows drawn beyond each edge of the view, so a quick scroll shows no gap. */
const OVERSCAN = 2;

export interface GridWindow {
  columns: number;
  /** The first and one past the last item drawn. */
  start: number;
  end: number;
  /** The space above and below the drawn rows. */
  padTop: number;
  padBottom: number;
}

interface Viewport {
  width: number;
  height: number;
  scrollTop: number;
}

const measure = (el: HTMLElement | null): Viewport => ({
  width: el?.clientWidth || window.innerWidth,
  height: el?.clientHeight || window.innerHeight,
  scrollTop: el?.scrollTop ?? 0,
});

/** Which of `count` items a scrolled grid shows: only its visible rows are drawn. */
export function gridWindow(count: number, { width, height, scrollTop }: Viewport): GridWindow {
  const columns = Math.max(1, Math.floor((width + GRID_GAP) / (CARD_MIN_WIDTH + GRID_GAP)));
  const rows = Math.ceil(count / columns);
  const firstRow = Math.max(0, Math.floor(scrollTop / ROW) - OVERSCAN);
  const lastRow = Math.min(rows, Math.ceil((scrollTop + height) / ROW) + OVERSCAN);
  return {
    columns,
    start: Math.min(count, firstRow * columns),
    end: Math.min(count, lastRow * columns),
    padTop: firstRow * ROW,
    padBottom: Math.max(0, (rows - lastRow) * ROW),
  };
}

/** The window of the grid scrolled in `scroller`, kept up with its scrolling and size. */
export function useGridWindow(scroller: RefObject<HTMLElement>, count: number): GridWindow {
  const [viewport, setViewport] = useState<Viewport>(() => measure(null));

  // Measured before the first paint, so the first grid drawn is already the one in view.
  useLayoutEffect(() => {
    const el = scroller.current;
    if (!el) return;
    const update = () => {
      const next = measure(el);
      setViewport((now) =>
        now.width === next.width && now.height === next.height && now.scrollTop === next.scrollTop
          ? now
          : next,
      );
    };
    update();
    el.addEventListener('scroll', update, { passive: true });
    window.addEventListener('resize', update);
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(update);
    observer?.observe(el);
    return () => {
      el.removeEventListener('scroll', update);
      window.removeEventListener('resize', update);
      observer?.disconnect();
    };
  }, [scroller]);

  return gridWindow(count, viewport);
}
