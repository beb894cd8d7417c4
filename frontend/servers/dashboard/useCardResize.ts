import { useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import { heightOfRows, resizeSpans, type ResizeEdge } from './grid';

export interface Spans {
  colSpan: number;
  rowSpan: number;
}

/**
 * A card's resize by its handles: while the mouse moves the card shows its new spans; on release
 * `onDone` gets the column span and the height of the rows, unless the spans are the ones the
 * card had (a click on a handle changes nothing). The window listeners go with the card.
 */
export function useCardResize(spans: Spans, onDone: (colSpan: number, minHeight: number) => void) {
  const [preview, setPreview] = useState<Spans | null>(null);
  const release = useRef<(() => void) | null>(null);
  const done = useRef(onDone);
  useEffect(() => {
    done.current = onDone;
  });

  useEffect(() => () => release.current?.(), []);

  const start = (edge: ResizeEdge, event: ReactMouseEvent<HTMLElement>) => {
    event.preventDefault();
    event.stopPropagation();
    const card = event.currentTarget.closest<HTMLElement>('.grid-card');
    const grid = card?.closest<HTMLElement>('.dashboard-grid');
    if (!card || !grid) return;
    const rect = card.getBoundingClientRect();
    const begin = {
      width: rect.width,
      height: rect.height,
      gridWidth: grid.getBoundingClientRect().width,
      ...spans,
    };
    const x0 = event.clientX;
    const y0 = event.clientY;
    let latest = spans;
    const move = (e: MouseEvent) => {
      latest = resizeSpans(edge, begin, e.clientX - x0, e.clientY - y0);
      setPreview(latest);
    };
    const up = () => {
      release.current?.();
      setPreview(null);
      if (latest.colSpan !== spans.colSpan || latest.rowSpan !== spans.rowSpan)
        done.current(latest.colSpan, heightOfRows(latest.rowSpan));
    };
    release.current?.();
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
    release.current = () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
      release.current = null;
    };
  };

  return { spans: preview ?? spans, start };
}
