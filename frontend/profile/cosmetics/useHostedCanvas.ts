import { useEffect, useRef } from 'react';
import { hostCanvas, type CanvasProgram, type ClockStart } from './canvasHost';

/** Makes the program of an effect name; its table is fetched on first use. */
export type ProgramLoader = (name: string) => Promise<CanvasProgram | null>;

/**
 * Runs a decoration canvas while the component lives: `name` is the effect to draw (null draws
 * nothing) and restarts the canvas when it changes. `load` must be a module-level function.
 * With `shared`, canvases of one name and size show one picture, drawn once a frame.
 * Answers the ref to put on the canvas.
 */
export function useHostedCanvas(
  name: string | null,
  load: ProgramLoader,
  clock: ClockStart,
  shared = false,
) {
  const ref = useRef<HTMLCanvasElement>(null);

  useEffect(() => {
    if (name === null) return;
    let stop: (() => void) | null = null;
    let cancelled = false;
    load(name)
      .then((program) => {
        const canvas = ref.current;
        if (cancelled || !program || !canvas) return;
        stop = hostCanvas(canvas, program, clock, shared ? name : undefined);
      })
      // A table that cannot be fetched leaves the decoration undrawn.
      .catch(() => {});
    return () => {
      cancelled = true;
      stop?.();
    };
  }, [name, load, clock, shared]);

  return ref;
}
