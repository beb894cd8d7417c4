// The one way every decoration canvas is run: sized in device pixels to its parent, drawn on
// the page's one decoration clock, resized only when the parent really changes size, and
// stopped completely (clock and observers) when it is torn down. While the canvas is out of
// sight (scrolled away in a long list) it is off the clock, and under an open dialog the clock
// passes it by; it goes on when it shows again.
//
// A canvas steps its particles through every display frame since its last picture, but only
// the last step is shown: the steps before it are drawn into a context that keeps nothing, so
// that only the picture shown is rasterised. Decorations that repeat (the same ring on several
// avatars of one size, the same plate behind rows of one size) share one picture: it is drawn
// once a frame into a small canvas of its own and copied into each of them.
import { DISPLAY_FRAME_MS, joinDecorationClock } from './decorationClock';
import { blankContext } from './blankContext';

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

/** The key under which canvases of one decoration at one size share their picture. */
export const sharedPictureKey = (name: string, width: number, height: number, ratio: number) =>
  `${name}|${width}x${height}@${ratio}`;

/** A picture drawn once a frame for every canvas of one key. */
interface SharedPicture {
  program: CanvasProgram;
  source: HTMLCanvasElement;
  ctx: CanvasRenderingContext2D;
  users: number;
  /** Timestamp of the last display frame it stepped through. */
  last: number | undefined;
  origin: number | undefined;
}

const sharedPictures = new Map<string, SharedPicture>();

/** How many shared pictures exist (one per key in use); for tests. */
export const sharedPictureCount = () => sharedPictures.size;

/**
 * Steps `program` through the display frames `times` on `ctx` and shows the last: the steps
 * before it go to a context that keeps nothing.
 */
function drawSteps(
  ctx: CanvasRenderingContext2D,
  program: CanvasProgram,
  size: { width: number; height: number; ratio: number },
  times: readonly number[],
  seconds: (timestamp: number) => number,
) {
  const { width, height, ratio } = size;
  times.forEach((timestamp, index) => {
    const shown = index === times.length - 1;
    const target = shown ? ctx : blankContext(ratio);
    target.setTransform(ratio, 0, 0, ratio, 0, 0);
    target.clearRect(0, 0, width, height);
    target.save();
    program.draw(target, width, height, seconds(timestamp));
    target.restore();
  });
}

/** Starts drawing a canvas placed over its parent; answers the function that stops it. */
export function hostCanvas(
  canvas: HTMLCanvasElement,
  program: CanvasProgram,
  clock: ClockStart,
  /** Canvases given the same name (and of one size) share one picture. */
  shareAs?: string,
): () => void {
  const ctx = canvas.getContext('2d');
  const parent = canvas.parentElement;
  if (!ctx || !parent) return () => {};
  let width = 0;
  let height = 0;
  let ratio = 1;
  const startAt = () => (clock === 'start' ? performance.now() : clock === 'page' ? 0 : undefined);
  let origin = startAt();
  let running = true;
  let leave: (() => void) | null = null;
  let shared: { key: string; picture: SharedPicture } | null = null;

  const release = () => {
    if (!shared) return;
    shared.picture.users -= 1;
    if (shared.picture.users <= 0) sharedPictures.delete(shared.key);
    shared = null;
  };
  // The shared picture of this size, made with this canvas's program when it is the first.
  // Shared canvases are those whose program keeps no state of its own size (plates) or whose
  // size is fixed for their life (rings: a new ring size is a new canvas), so a program that
  // makes a picture never has to make another of a different size.
  const share = (name: string) => {
    release();
    const key = sharedPictureKey(name, width, height, ratio);
    let picture = sharedPictures.get(key);
    if (!picture) {
      const source = document.createElement('canvas');
      source.width = canvas.width;
      source.height = canvas.height;
      const sourceCtx = source.getContext('2d');
      // Without a context to share, the canvas draws on its own.
      if (!sourceCtx) {
        program.resize?.(width, height);
        return;
      }
      program.resize?.(width, height);
      picture = { program, source, ctx: sourceCtx, users: 0, last: undefined, origin: startAt() };
      sharedPictures.set(key, picture);
    }
    picture.users += 1;
    shared = { key, picture };
  };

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
    if (w <= 0 || h <= 0) release();
    else if (shareAs !== undefined) share(shareAs);
    else program.resize?.(w, h);
  };

  // Every display frame since the last drawing is stepped through in turn, so that particles
  // take all their steps; only the last one is shown.
  const draw = (times: readonly number[]) => {
    const first = times[0];
    const end = times[times.length - 1];
    if (!running || first === undefined || end === undefined) return;
    if (width <= 0 || height <= 0) return;
    const size = { width, height, ratio };
    // The high-resolution clock of "start" is read once, and the earlier frames lie behind it.
    const late = clock === 'start' ? performance.now() - end : 0;
    if (!shared) {
      const start = (origin ??= first);
      drawSteps(ctx, program, size, times, (t) => (t + late - start) / 1000);
      return;
    }
    const picture = shared.picture;
    // The first canvas of a frame draws the picture, stepping through the display frames since
    // the picture's own last step; the others only copy it.
    if (picture.last === undefined || end - picture.last >= DISPLAY_FRAME_MS / 2) {
      const since = picture.last;
      const steps =
        since === undefined ? times : times.filter((t) => t - since >= DISPLAY_FRAME_MS / 2);
      const start = (picture.origin ??= first);
      drawSteps(picture.ctx, picture.program, size, steps, (t) => (t + late - start) / 1000);
      picture.last = end;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.drawImage(picture.source, 0, 0);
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
    release();
    observer?.disconnect();
    sight?.disconnect();
  };
}
