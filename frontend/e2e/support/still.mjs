// Holds a page's time still, so that two engines showing the same screen draw the same picture,
// moving decorations included. Added to a browser context before the page loads:
//
//   await context.addInitScript(holdStillScript);
//   ... open the screen, wait until it has loaded ...
//   await holdStill(page);   // every frame loop takes the same frames, then nothing moves
//
// Until `holdStill`, the page runs as usual, with two exceptions that make the later frames the
// same in every engine:
// - Math.random gives the same numbers in the same order (a seeded generator).
// - Outside frame callbacks, performance.now() and Date.now() stand at one fixed moment, so any
//   clock read when something starts reads the same value everywhere. A frame callback that
//   drew on a canvas once is a drawing loop: its later frames wait. Its first frame, and the
//   first frame of any callback not yet known, is given that same fixed moment; the frames of
//   the other callbacks (motion springs, focus retries) run at the real time, so motions started
//   at the fixed moment end at once.
// `holdStill` then runs the same count of frames at the same fixed steps in every page, every
// callback in order of request, from the same random numbers; after that no frame callback
// runs, CSS animations stand at a fixed point and transitions are finished. A step taken after
// that (a click) is followed by `holdStill` again: the frames it asked for run the same way.

// The fixed moment of performance.now() and the wall clock it stands for: the minute the suite
// began, the same in every page of the run.
const HELD_AT = 1000;
const WALL_CLOCK = Math.floor(Date.now() / 60000) * 60000;

export const holdStillScript = `(() => {
  if (window.__still) return;
  const realNow = performance.now.bind(performance);
  const realFrame = window.requestAnimationFrame.bind(window);
  const RealDate = Date;
  const HELD_AT = ${HELD_AT};
  const WALL_CLOCK = ${WALL_CLOCK};

  let seed = 0x2545f491;
  const random = () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  Math.random = random;
  // A callback whose count differs between engines (a frame, a report of size) draws from a
  // sequence of its own, so that it leaves the page's sequence where it was.
  const withSeed = (value, callback) => {
    const saved = seed;
    seed = value;
    try {
      return callback();
    } finally {
      seed = saved;
    }
  };
  const RealResizeObserver = window.ResizeObserver;
  if (RealResizeObserver) {
    window.ResizeObserver = class extends RealResizeObserver {
      constructor(callback) {
        super((entries, observer) => withSeed(0x51ed270b, () => callback(entries, observer)));
      }
    };
  }

  // "running" until holdStill, "stepping" while its frames run, "still" after.
  let mode = 'running';
  let fake = HELD_AT;
  let inside = false;
  const now = () => (mode === 'running' ? (inside ? realNow() : HELD_AT) : fake);
  performance.now = now;
  function FakeDate(...args) {
    if (!new.target) return new RealDate(FakeDate.now()).toString();
    return args.length ? new RealDate(...args) : new RealDate(FakeDate.now());
  }
  FakeDate.prototype = RealDate.prototype;
  FakeDate.now = () => WALL_CLOCK + Math.round(now() - HELD_AT);
  FakeDate.parse = RealDate.parse;
  FakeDate.UTC = RealDate.UTC;
  window.Date = FakeDate;

  // Any drawing call on a 2D canvas marks the frame callback that made it. One callback may
  // draw several canvases (one clock for all) in an order that differs between engines: from
  // its first drawing call on a canvas, the numbers come from a sequence of that frame and of
  // the canvas's place on the screen, which are the same in every engine.
  let touched = false;
  let frameSeed = 0x3c6ef372;
  let lastCanvas = null;
  const canvasProto = CanvasRenderingContext2D.prototype;
  for (const key of Object.getOwnPropertyNames(canvasProto)) {
    const descriptor = Object.getOwnPropertyDescriptor(canvasProto, key);
    if (!descriptor || typeof descriptor.value !== 'function' || key === 'constructor') continue;
    const original = descriptor.value;
    canvasProto[key] = function (...args) {
      touched = true;
      if (this.canvas !== lastCanvas && this.canvas.isConnected) {
        lastCanvas = this.canvas;
        const box = lastCanvas.getBoundingClientRect();
        let mixed = frameSeed;
        for (const value of [box.x, box.y, box.width, box.height])
          mixed = Math.imul(mixed ^ Math.round(value), 0x85ebca6b) ^ (mixed >>> 13);
        seed = mixed;
      }
      return original.apply(this, args);
    };
  }

  let nextId = 1;
  let queue = new Map();
  const held = new Map();
  const drawing = new WeakSet();
  const quiet = new WeakSet();
  let pumping = false;
  const report = (error) => setTimeout(() => { throw error; });

  const run = (callback, time) => {
    try {
      callback(time);
    } catch (error) {
      report(error);
    }
  };
  const tick = () => {
    pumping = false;
    if (mode !== 'running') return;
    const batch = queue;
    queue = new Map();
    for (const [id, callback] of batch) {
      if (drawing.has(callback)) {
        held.set(id, callback);
        continue;
      }
      const known = quiet.has(callback);
      touched = false;
      lastCanvas = null;
      inside = known;
      frameSeed = 0x3c6ef372;
      withSeed(frameSeed, () => run(callback, known ? realNow() : HELD_AT));
      inside = false;
      if (touched) drawing.add(callback);
      else quiet.add(callback);
    }
    pump();
  };
  const pump = () => {
    if (pumping || mode !== 'running' || queue.size === 0) return;
    pumping = true;
    realFrame(tick);
  };
  window.requestAnimationFrame = (callback) => {
    const id = nextId++;
    queue.set(id, callback);
    pump();
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    queue.delete(id);
    held.delete(id);
  };

  // While the frames are stepped, a page's short timers (the decoration clock waits on one
  // between slow drawings) run at their time on the stepped clock, before that frame's
  // callbacks; timers still waiting when the picture is held never run.
  const realSetTimeout = window.setTimeout.bind(window);
  const realClearTimeout = window.clearTimeout.bind(window);
  const stepped = new Map();
  let nextTimer = 1e9;
  window.setTimeout = (callback, delay = 0, ...args) => {
    if (mode !== 'stepping' || typeof callback !== 'function')
      return realSetTimeout(callback, delay, ...args);
    const id = nextTimer++;
    stepped.set(id, { at: fake + Math.max(0, Number(delay) || 0), run: () => callback(...args) });
    return id;
  };
  window.clearTimeout = (id) => {
    if (!stepped.delete(id)) realClearTimeout(id);
  };
  const runTimers = () => {
    for (;;) {
      const due = [...stepped].filter(([, t]) => t.at <= fake).sort((a, b) => a[1].at - b[1].at);
      if (due.length === 0) return;
      for (const [id, timer] of due) {
        stepped.delete(id);
        try {
          timer.run();
        } catch (error) {
          report(error);
        }
      }
    }
  };

  window.__still = {
    // Two real frames, so that observers of size and sight have reported.
    settle: () => new Promise((resolve) => realFrame(() => realFrame(resolve))),
    hold(frames) {
      mode = 'stepping';
      seed = 0x2545f491;
      for (let i = 0; i < frames; i += 1) {
        fake += 1000 / 60;
        runTimers();
        const batch = [...held, ...queue].sort((a, b) => a[0] - b[0]);
        held.clear();
        queue = new Map();
        frameSeed = Math.imul(i + 1, 0x9e3779b1);
        for (const [, callback] of batch) {
          lastCanvas = null;
          withSeed(frameSeed, () => run(callback, fake));
        }
      }
      mode = 'still';
      stepped.clear();
    },
    // CSS animations stand at one point of their cycle; transitions and animations that end, at
    // their end.
    pose() {
      for (const animation of document.getAnimations()) {
        const timing = animation.effect && animation.effect.getComputedTiming();
        if (timing && timing.iterations === Infinity) {
          animation.pause();
          animation.currentTime = 1000;
        } else {
          animation.finish();
        }
      }
    },
  };
})();`;

// The frames every loop takes before the picture: two seconds at 60 per second, long enough
// for springs to come to rest and particles to spread.
const FRAMES = 120;

/** Runs the same frames in `page` as in any other, then holds it still. */
export async function holdStill(page) {
  await page.evaluate(() => window.__still.settle());
  await page.evaluate((frames) => window.__still.hold(frames), FRAMES);
  await page.evaluate(() => window.__still.pose());
}

/** Holds CSS animations again, for any started since `holdStill`. */
export function poseAgain(page) {
  return page.evaluate(() => window.__still.pose());
}
