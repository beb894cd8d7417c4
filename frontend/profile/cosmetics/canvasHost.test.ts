import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CanvasProgram, hostCanvas as HostCanvas } from './canvasHost';

// Display frames are run by hand; the observers report what the test says.
let frames: Map<number, FrameRequestCallback>;
let nextFrame: number;
let sights: { callback: IntersectionObserverCallback; target: Element | null }[];
const started: (() => void)[] = [];
let hostCanvas: typeof HostCanvas;

function runFrames(count: number, start = 0) {
  for (let i = 0; i < count; i += 1) {
    const due = [...frames.values()];
    frames.clear();
    for (const callback of due) callback(start + 16 * i);
  }
}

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
  save: vi.fn(),
  restore: vi.fn(),
};

/** A canvas in a 40 × 20 parent, started with a program that records its drawing times. */
function startCanvas() {
  const parent = document.createElement('div');
  Object.defineProperty(parent, 'clientWidth', { value: 40 });
  Object.defineProperty(parent, 'clientHeight', { value: 20 });
  const canvas = document.createElement('canvas');
  parent.append(canvas);
  document.body.append(parent);
  const times: number[] = [];
  const program: CanvasProgram = { draw: (_ctx, _w, _h, t) => times.push(t) };
  const stop = hostCanvas(canvas, program, 'page');
  started.push(stop);
  return { times, stop, sight: sights.length - 1 };
}

beforeEach(async () => {
  frames = new Map();
  nextFrame = 1;
  sights = [];
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => {
    const id = nextFrame++;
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
  ({ hostCanvas } = await import('./canvasHost'));
});

afterEach(() => {
  for (const stop of started.splice(0)) stop();
  setVisibility('visible');
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  document.body.replaceChildren();
});

describe('decoration canvases', () => {
  it('draw at once, then on every second display frame, taking every display frame in turn', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(5);
    // Frames at 0, 16, 32, 48 and 64 ms: the first shows at once, then every second one; each
    // drawing steps through the display frames since the last one and shows the last of them.
    expect(ring.times).toEqual([0, 0.016, 0.032, 0.048]);
    expect(context.clearRect).toHaveBeenCalledTimes(4);
    expect(frames.size).toBe(1);
  });

  it('share one frame request however many are in view', () => {
    const canvases = [startCanvas(), startCanvas(), startCanvas()];
    for (const c of canvases) report(c.sight, true);
    expect(frames.size).toBe(1);
    runFrames(3);
    for (const c of canvases) expect(c.times).toEqual([0, 0.016]);
    expect(frames.size).toBe(1);
  });

  it('draw nothing while out of view, and go on when they show again', () => {
    const ring = startCanvas();
    runFrames(4);
    expect(ring.times).toEqual([]);
    expect(frames.size).toBe(0);

    report(ring.sight, true);
    runFrames(2);
    expect(ring.times).toHaveLength(2);

    report(ring.sight, false);
    expect(frames.size).toBe(0);
    runFrames(4);
    expect(ring.times).toHaveLength(2);
  });

  it('ask for no frame once torn down', () => {
    const ring = startCanvas();
    report(ring.sight, true);
    runFrames(1);
    ring.stop();
    expect(frames.size).toBe(0);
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
    runFrames(2);
    expect(ring.times).toHaveLength(2);

    away();
    expect(frames.size).toBe(0);
    runFrames(6);
    expect(ring.times).toHaveLength(2);
    // A canvas that comes into view meanwhile waits too.
    const late = startCanvas();
    report(late.sight, true);
    expect(frames.size).toBe(0);

    back();
    expect(frames.size).toBe(1);
    runFrames(2, 1000);
    expect(ring.times).toEqual([0, 0.016, 1, 1.016]);
    expect(late.times).toEqual([1, 1.016]);
  });
});
