import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type {
  CanvasProgram,
  hostCanvas as HostCanvas,
  sharedPictureCount as SharedPictureCount,
} from './canvasHost';
import { COVERED_CHECK_MS, DISPLAY_FRAME_MS } from './decorationClock';

// A 60 Hz display is run by hand: its clock is the fake timers' clock, and at each of its
// frames the animation-frame requests made until then are answered. The observers report what
// the test says.
let frames: Map<number, FrameRequestCallback>;
let nextFrame: number;
let requested: number;
let sights: { callback: IntersectionObserverCallback; target: Element | null }[];
const started: (() => void)[] = [];
let hostCanvas: typeof HostCanvas;
let sharedPictureCount: typeof SharedPictureCount;

/** Runs the display's next `count` frames; answers whether each one had a frame requested. */
function runFrames(count: number) {
  const asked: boolean[] = [];
  for (let i = 0; i < count; i += 1) {
    vi.advanceTimersByTime(DISPLAY_FRAME_MS);
    const due = [...frames.values()];
    frames.clear();
    asked.push(due.length > 0);
    for (const callback of due) callback(performance.now());
  }
  return asked;
}

/** Display frame `n` in seconds, the first display frame of the test being 1. */
const at = (n: number) => (n * DISPLAY_FRAME_MS) / 1000;
/** Times to a tenth of a millisecond, for comparing. */
const rounded = (times: number[]) => times.map((t) => Math.round(t * 10000) / 10000);
const frameTimes = (...ns: number[]) => rounded(ns.map(at));

function report(index: number, isIntersecting: boolean) {
  const sight = sights[index]!;
  sight.callback(
    [{ isIntersecting, target: sight.target } as IntersectionObserverEntry],
    {} as IntersectionObserver,
  );
}

function setVisibility(state: DocumentVisibilityState) {
  Object.defineProperty(document, 'visibilityState', { configurable: true, value: state });
  document.dispatchEvent(new Event('visibilitychange'));
}

const context = {
  setTransform: vi.fn(),
  clearRect: vi.fn(),
  drawImage: vi.fn(),
  save: vi.fn(),
  restore: vi.fn(),
};

/** An open modal dialog over the page; answers it, to close it with `remove()`. */
function openDialog() {
  const dialog = document.createElement('div');
  dialog.setAttribute('role', 'dialog');
  dialog.setAttribute('aria-modal', 'true');
  document.body.append(dialog);
  return dialog;
}

/**
 * A canvas in a 40 × 20 parent (placed in `container`, else the page), started with a
 * program that records its drawing times.
 */
function startCanvas(
  framesPerDrawing?: number,
  container: Element = document.body,
  { width = 40, shareAs }: { width?: number; shareAs?: string } = {},
) {
  const parent = document.createElement('div');
  Object.defineProperty(parent, 'clientWidth', { value: width });
  Object.defineProperty(parent, 'clientHeight', { value: 20 });
  const canvas = document.createElement('canvas');
  parent.append(canvas);
  container.append(parent);
  const times: number[] = [];
  // Whether each step was drawn on a context that shows (the canvases' own).
  const shown: boolean[] = [];
  const program: CanvasProgram = {
    draw: (ctx, _w, _h, t) => {
      times.push(t);
      shown.push(ctx === (context as unknown));
    },
    framesPerDrawing,
  };
  const stop = hostCanvas(canvas, program, 'page', shareAs);
  started.push(stop);
  return { times, shown, stop, sight: sights.length - 1 };
}

beforeEach(async () => {
  frames = new Map();
  nextFrame = 1;
  requested = 0;
  sights = [];
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'performance'], now: 0 });
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => {
    const id = nextFrame++;
    requested += 1;
    frames.set(id, callback);
    return id;
  });
  vi.stubGlobal('cancelAnimationFrame', (id: number) => frames.delete(id));
  vi.stubGlobal(
    'ResizeObserver',
    class {
      constructor(private readonly callback: () => void) {}
      observe() {
        this.callback();
      }
      disconnect() {}
    },
  );
  vi.stubGlobal(
    'IntersectionObserver',
    class {
      private readonly entry: (typeof sights)[number];
      constructor(callback: IntersectionObserverCallback) {
        this.entry = { callback, target: null };
        sights.push(this.entry);
      }
      observe(target: Element) {
        this.entry.target = target;
      }
      disconnect() {}
    },
  );
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(
    context as unknown as CanvasRenderingContext2D,
  );
  // Each test gets a clock of its own, with the window looked at.
  vi.resetModules();
  ({ hostCanvas, sharedPictureCount } = await import('./canvasHost'));
});

afterEach(() => {
  for (const stop of started.splice(0)) stop();
  setVisibility('visible');
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  vi.useRealTimers();
  document.body.replaceChildren();
});

describe('decoration canvases', () => {
  it('draw at once, then on every second display frame, taking every display frame in turn', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(7);
    // The first picture comes with display frame 1, then one with every second display frame;
    // each drawing steps through the display frames since the last one and shows the last.
    expect(rounded(ring.times)).toEqual(frameTimes(1, 2, 3, 4, 5, 6, 7));
    // Drawn every second frame, it asks for each display frame (and the next one).
    expect(requested).toBe(8);
    // Only the pictures shown (frames 1, 3, 5 and 7) are drawn on the canvas; the steps between
    // go to a context that keeps nothing.
    expect(context.clearRect).toHaveBeenCalledTimes(4);
    expect(ring.shown).toEqual([true, false, true, false, true, false, true]);
  });

  it('draw one picture a frame for canvases of one decoration and size, and copy it', () => {
    const rings = [0, 1, 2].map(() => startCanvas(4, document.body, { shareAs: 'dragon@64' }));
    const other = startCanvas(4, document.body, { shareAs: 'dragon@64', width: 80 });
    for (const canvas of [...rings, other]) report(canvas.sight, true);
    runFrames(9);
    // The first canvas's program draws the shared picture (pictures at 1, 5 and 9, stepping
    // through every display frame); the others of its size only copy it.
    expect(rounded(rings[0]!.times)).toEqual(frameTimes(...[1, 2, 3, 4, 5, 6, 7, 8, 9]));
    expect(rings[0]!.shown.filter(Boolean)).toHaveLength(3);
    expect(rings[1]!.times).toEqual([]);
    expect(rings[2]!.times).toEqual([]);
    // Another size is a picture of its own.
    expect(other.times).toHaveLength(9);
    expect(sharedPictureCount()).toBe(2);
    // Three copies a picture for the three rings of one size and one for the other.
    expect(context.drawImage).toHaveBeenCalledTimes(12);

    // The picture outlives the canvas that made it (its program draws on for the others), and
    // goes with the last canvas of its key.
    rings[0]!.stop();
    runFrames(4);
    expect(rounded(rings[0]!.times.slice(9))).toEqual(frameTimes(10, 11, 12, 13));
    expect(context.drawImage).toHaveBeenCalledTimes(15);
    rings[1]!.stop();
    rings[2]!.stop();
    expect(sharedPictureCount()).toBe(1);
    other.stop();
    expect(sharedPictureCount()).toBe(0);
  });

  it('step a shared picture on from its own last step when a canvas of it comes into view late', () => {
    const first = startCanvas(2, document.body, { shareAs: 'plate' });
    report(first.sight, true);
    runFrames(3);
    const late = startCanvas(2, document.body, { shareAs: 'plate' });
    report(late.sight, true);
    runFrames(4);
    // The late canvas shows at once (frame 4) and the first comes into step with it, both
    // copying the picture stepped on from frame 3; no display frame is stepped through twice.
    expect(rounded(first.times)).toEqual(frameTimes(1, 2, 3, 4, 5, 6));
    expect(late.times).toEqual([]);
  });

  it('ask for no display frame between two drawings of slower decorations, only a timer', () => {
    const glow = startCanvas(4);
    report(glow.sight, true);
    const asked = runFrames(12);
    expect(asked).toEqual([
      true,
      false,
      false,
      false,
      true,
      false,
      false,
      false,
      true,
      false,
      false,
      false,
    ]);
    expect(frames.size).toBe(0);
    expect(vi.getTimerCount()).toBe(1);
  });

  it('keep the motion at the display rate when a frame comes late', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(1);
    // The engine is busy: the frame asked for comes four display frames after the last drawing.
    vi.advanceTimersByTime(DISPLAY_FRAME_MS * 4);
    const late = [...frames.values()];
    frames.clear();
    for (const callback of late) callback(performance.now());
    expect(rounded(ring.times)).toEqual(frameTimes(1, 2, 3, 4, 5));
  });

  it('draw a slower decoration on its own rate, taking every display frame in turn', () => {
    const glow = startCanvas(4);
    const ring = startCanvas(3);
    const drawings = { glow: 0, ring: 0 };
    const count = (name: keyof typeof drawings, times: number[]) => {
      const before = times.length;
      return () => {
        if (times.length > before) drawings[name] += 1;
      };
    };
    report(glow.sight, true);
    report(ring.sight, true);
    for (let i = 0; i < 9; i += 1) {
      const glowDrew = count('glow', glow.times);
      const ringDrew = count('ring', ring.times);
      runFrames(1);
      glowDrew();
      ringDrew();
    }
    // Display frames 1 to 9: the glow draws at 1, 5 and 9, the ring at 1, 4 and 7, each
    // stepping through every frame since its last drawing; no frame is asked for in between.
    expect(drawings).toEqual({ glow: 3, ring: 3 });
    expect(rounded(glow.times)).toEqual(frameTimes(1, 2, 3, 4, 5, 6, 7, 8, 9));
    expect(rounded(ring.times)).toEqual(frameTimes(1, 2, 3, 4, 5, 6, 7));
    expect(requested).toBe(5);
  });

  it('draw a decoration that needs every display frame on each of them', () => {
    const streak = startCanvas(1);
    report(streak.sight, true);
    expect(runFrames(4)).toEqual([true, true, true, true]);
    expect(rounded(streak.times)).toEqual(frameTimes(1, 2, 3, 4));
  });

  it('ask for no frame before a lone slow decoration is due', () => {
    const glow = startCanvas(4);
    report(glow.sight, true);
    expect(runFrames(9)).toEqual([true, false, false, false, true, false, false, false, true]);
  });

  it('draw in a frame the engine stamps with the display frame before the one due', () => {
    const glow = startCanvas(4);
    report(glow.sight, true);
    runFrames(1);
    vi.advanceTimersByTime(DISPLAY_FRAME_MS * 3.6);
    const asked = [...frames.values()];
    frames.clear();
    expect(asked).toHaveLength(1);
    for (const callback of asked) callback(4 * DISPLAY_FRAME_MS);
    expect(rounded(glow.times)).toEqual(frameTimes(1, 2, 3, 4));
    expect(frames.size).toBe(0);
  });

  it('keep the rate when every frame comes stamped with the display frame before', () => {
    const glow = startCanvas(4);
    report(glow.sight, true);
    let drawings = 0;
    for (let i = 0; i < 30; i += 1) {
      vi.advanceTimersByTime(DISPLAY_FRAME_MS);
      const due = [...frames.values()];
      frames.clear();
      if (due.length > 0) drawings += 1;
      for (const callback of due) callback(performance.now() - DISPLAY_FRAME_MS);
    }
    // Display frames 1, 5, 9, … 29.
    expect(drawings).toBe(8);
  });

  it('keep a slower decoration at its rate when the engine answers a frame at once', () => {
    // On an idle frame pipeline the engine answers a frame asked for between two display
    // frames within the millisecond, stamped with the display frame before.
    const glow = startCanvas(4);
    report(glow.sight, true);
    let drawings = 0;
    for (let ms = 0; ms < 2000; ms += 1) {
      vi.advanceTimersByTime(1);
      const due = [...frames.values()];
      frames.clear();
      const before = glow.times.length;
      const stamp = Math.floor(performance.now() / DISPLAY_FRAME_MS) * DISPLAY_FRAME_MS;
      for (const callback of due) callback(stamp);
      if (glow.times.length > before) drawings += 1;
    }
    // Two seconds at 15 drawings a second.
    expect(drawings).toBeGreaterThanOrEqual(29);
    expect(drawings).toBeLessThanOrEqual(31);
  });

  it('share one frame request however many are in view', () => {
    const canvases = [startCanvas(), startCanvas(), startCanvas()];
    for (const c of canvases) report(c.sight, true);
    expect(frames.size).toBe(1);
    runFrames(3);
    for (const c of canvases) expect(rounded(c.times)).toEqual(frameTimes(1, 2, 3));
    // One request per display frame (and the next one), not one per canvas.
    expect(requested).toBe(4);
  });

  it.each([
    // Drawn on every second display frame: the late one draws at once (2), and the first one,
    // due with the next frame, draws with it; from then on both draw in the same frames.
    [2, 8, [1, 2, 4, 6, 8]],
    // Drawn on every fourth, on a timer: at once (2), then in step from the first one's next.
    [4, 10, [1, 2, 5, 9]],
  ])(
    'bring canvases of one rate that came into view apart into step (every %i frames)',
    (divisor, count, drawn) => {
      const first = startCanvas(divisor);
      const late = startCanvas(divisor);
      report(first.sight, true);
      runFrames(1);
      report(late.sight, true);
      const frameDrew: number[] = [];
      for (let n = 2; n <= count; n += 1) {
        const before = first.times.length + late.times.length;
        runFrames(1);
        if (first.times.length + late.times.length > before) frameDrew.push(n);
      }
      expect([1, ...frameDrew]).toEqual(drawn);
      // Each still steps through every display frame since it came into view.
      const last = drawn[drawn.length - 1]!;
      const all = (from: number) => Array.from({ length: last - from + 1 }, (_, i) => from + i);
      expect(rounded(first.times)).toEqual(frameTimes(...all(1)));
      expect(rounded(late.times)).toEqual(frameTimes(...all(2)));
    },
  );

  it('show a canvas that comes into view between two drawings at once', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(2);
    const late = startCanvas();
    report(late.sight, true);
    expect(frames.size).toBe(1);
    runFrames(1);
    expect(rounded(late.times)).toEqual(frameTimes(3));
    expect(rounded(ring.times)).toEqual(frameTimes(1, 2, 3));
  });

  it('draw nothing while out of view, and go on when they show again', () => {
    const ring = startCanvas();
    runFrames(4);
    expect(ring.times).toEqual([]);
    expect(requested).toBe(0);
    expect(vi.getTimerCount()).toBe(0);

    report(ring.sight, true);
    runFrames(3);
    expect(ring.times).toHaveLength(3);

    report(ring.sight, false);
    expect(frames.size).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
    runFrames(4);
    expect(ring.times).toHaveLength(3);
  });

  it('draw nothing under an open dialog while one inside it draws, and go on once it closes', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(3);
    expect(rounded(ring.times)).toEqual(frameTimes(1, 2, 3));

    const dialog = openDialog();
    const effect = startCanvas(undefined, dialog);
    report(effect.sight, true);
    runFrames(4);
    // Under the dialog the ring keeps its last picture; the effect in the dialog draws on.
    expect(rounded(ring.times)).toEqual(frameTimes(1, 2, 3));
    expect(rounded(effect.times)).toEqual(frameTimes(4, 5, 6));

    // A dialog opened inside the first covers the effect too.
    const inner = openDialog();
    runFrames(2);
    expect(effect.times).toHaveLength(3);
    inner.remove();
    dialog.remove();
    // With every canvas covered the clock looked again on a timer: once it sees the dialogs
    // gone, both draw with the next frame, one step, then on every display frame in turn.
    vi.advanceTimersByTime(COVERED_CHECK_MS);
    const back = performance.now() / 1000;
    runFrames(3);
    for (const { times } of [ring, effect]) {
      const after = times.slice(3);
      expect(after).toHaveLength(3);
      expect(after[0]).toBeGreaterThan(back);
      expect(rounded(after.map((t) => t - after[0]!))).toEqual(frameTimes(0, 1, 2));
    }
  });

  it('ask for no frame while every canvas is under a dialog, only look again now and then', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(2);
    const dialog = openDialog();
    runFrames(2);
    requested = 0;
    const asked = runFrames(Math.ceil((3 * COVERED_CHECK_MS) / DISPLAY_FRAME_MS));
    expect(asked.some(Boolean)).toBe(false);
    expect(requested).toBe(0);
    // Drawn with display frame 1 only: the second drawing was due under the dialog.
    expect(ring.times).toHaveLength(1);

    dialog.remove();
    vi.advanceTimersByTime(COVERED_CHECK_MS);
    runFrames(1);
    expect(ring.times).toHaveLength(2);
  });

  it('ask for no frame once torn down', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(1);
    ring.stop();
    expect(frames.size).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
    report(ring.sight, true);
    expect(frames.size).toBe(0);
  });

  it.each([
    [
      'the window loses the focus',
      () => window.dispatchEvent(new Event('blur')),
      () => window.dispatchEvent(new Event('focus')),
    ],
    ['the window is hidden', () => setVisibility('hidden'), () => setVisibility('visible')],
  ])('pause while %s and go on at once when it comes back', (_, away, back) => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(3);
    expect(ring.times).toHaveLength(3);

    away();
    expect(frames.size).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
    runFrames(6);
    expect(ring.times).toHaveLength(3);
    // A canvas that comes into view meanwhile waits too.
    const late = startCanvas();
    report(late.sight, true);
    expect(frames.size).toBe(0);

    back();
    expect(frames.size).toBe(1);
    runFrames(3);
    // Back after display frame 9: both draw with the next one, one step, then on every second.
    expect(rounded(ring.times)).toEqual(frameTimes(1, 2, 3, 10, 11, 12));
    expect(rounded(late.times)).toEqual(frameTimes(10, 11, 12));
  });
});
