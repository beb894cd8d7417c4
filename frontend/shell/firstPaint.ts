import { useEffect } from 'react';

export const FIRST_PAINT_MARK = 'brivan:first-paint';

let marked = false;

/** Marks the first frame painted after the first screen mounted; read by the start-up benchmarks. */
export function useFirstPaintMark(): void {
  useEffect(() => {
    if (marked) return;
    marked = true;
    requestAnimationFrame(() => {
      // The frame callback runs before that frame is painted; the task after it runs once it is.
      setTimeout(() => performance.mark(FIRST_PAINT_MARK), 0);
    });
  }, []);
}
