// The one way every decoration canvas is run: sized in device pixels to its parent, drawn on
// the page's one decoration clock, resized only when the parent really changes size, and
// stopped completely (clock and observers) when it is torn down. While the canvas is out of
// sight (scrolled away in a long list) it is off the clock, and under an open dialog the clock
// passes it by; it goes on when it shows again.
import { joinDecorationClock } from './decorationClock';

export type DrawFrame = (
  ctx: CanvasRenderingContext2D,
  width: number,
  height: number,
  time: number,
) => void;

export interface CanvasProgram {
  /** Called at start and on every real change of size, with a positive width and height. */
  resize?: (width: number, height: number) => void;
  draw: DrawFrame;
  /** Display frames per drawing; the clock's own (every second frame) when absent. */
  framesPerDrawing?: number;
}

/**
 * Where time starts: "start" is a high-resolution clock read when the canvas starts (profile
 * effects), "first-frame" the timestamp of the first animation frame (plates, backgrounds),
 * "page" the page's own clock, the frame timestamp itself (avatar rings).
 */
export type ClockStart = 'start' | 'first-frame' | 'page';

/** Starts drawing a canvas placed over its parent; answers the function that stops it. */
export function hostCanvas(
  canvas: HTMLCanvasElement,
  program: CanvasProgram,
  clock: ClockStart,
): () => void {
  const ctx = canvas.getContext('2d');
  const parent = canvas.parentElement;
  if (!ctx || !parent) return () => {};
  let width = 0;
  let height = 0;
  let ratio = 1;
  let origin: number | undefined =
    clock === 'start' ? performance.now() : clock === 'page' ? 0 : undefined;
  let running = true;
  let leave: (() => void) | null = null;

  // The size is read when the resize observer reports (layout is done by then) and only the
  // bitmap changes: the canvas's CSS size is its parent's, so no layout is made dirty. Reading
  // it right after another canvas changed would force a layout per canvas in a long list.
  const measure = () => {
    const w = parent.clientWidth;
    const h = parent.clientHeight;
    if (w === width && h === height) return;
    width = w;
    height = h;
    ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(w * ratio);
    canvas.height = Math.round(h * ratio);
    if (w > 0 && h > 0) program.resize?.(w, h);
  };

  // Every display frame since the last drawing is drawn in turn, so that particles take all
  // their steps; each drawing clears the canvas, so only the last one is shown.
  const draw = (times: readonly number[]) => {
    const first = times[0];
    if (!running || first === undefined) return;
    const start = (origin ??= first);
    if (width <= 0 || height <= 0) return;
    // The high-resolution clock of "start" is read once, and the earlier frames lie behind it.
    const late = clock === 'start' ? performance.now() - (times[times.length - 1] ?? 0) : 0;
    for (const timestamp of times) {
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      ctx.clearRect(0, 0, width, height);
      ctx.save();
      program.draw(ctx, width, height, (timestamp + late - start) / 1000);
      ctx.restore();
    }
  };
  const show = (on: boolean) => {
    if (on && running && !leave)
      leave = joinDecorationClock(draw, program.framesPerDrawing, canvas);
    if (!on && leave) {
      leave();
      leave = null;
    }
  };

  const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
  if (observer) observer.observe(parent);
  else measure();
  // Until the first report says the canvas shows, it draws nothing: a list that mounts many
  // canvases at once draws only the ones in sight.
  const sight =
    typeof IntersectionObserver === 'undefined'
      ? null
      : new IntersectionObserver((entries) => {
          const last = entries[entries.length - 1];
          if (!last) return;
          show(last.isIntersecting);
        });
  sight?.observe(canvas);
  if (!sight) show(true);

  return () => {
    running = false;
    show(false);
    observer?.disconnect();
    sight?.disconnect();
  };
}
