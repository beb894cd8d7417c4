// One clock for every decoration canvas on the page. Each canvas joins the clock while it is
// in sight and leaves it when it scrolls away or is torn down; the clock runs only while at
// least one canvas is on it and the window is looked at.
//
// Decorations are drawn on every second display frame (30 a second) unless their program asks
// otherwise: a slow glow reads the same at 15 a second, a fast streak needs every frame. While
// every canvas in sight draws at most every third display frame, the clock waits on a timer
// between two drawings and asks the engine for nothing, so its frame pipeline stays idle; a
// little before a drawing is due it asks for one animation frame and draws in it. With a canvas
// drawn every first or second frame it asks for every display frame: the engine keeps its
// frame pipeline running over a gap of one frame anyway, and starting it for each drawing
// costs more than the empty frame between.
// Particles move by fixed steps per display frame, so each canvas is handed the timestamps of the
// display frames since its last drawing (counted at 60 a second, ending at the frame it draws in)
// and steps through each of them: the frames it shows are frames of the full-rate run, the motion
// keeps its speed, and each drawing damages only its own canvas.
//
// While the window has no focus or is hidden (minimised, in the tray, another tab) the clock
// neither waits nor asks for frames and every canvas keeps its last picture; once the window
// is looked at again every canvas draws at once and goes on from there.
//
// A canvas under an open modal dialog (outside the dialog on top) keeps its last picture too:
// each of its pictures would only be blurred or covered, at the cost of a whole composited frame
// under the dialog's backdrop. With every canvas on the clock under a dialog, the clock asks
// for nothing and looks again a few times a second; the canvases go on once it has closed.

/** Draws the frames of one canvas: `times` are display-frame timestamps, oldest first. */
export type ClockListener = (times: readonly number[]) => void;

/** Display frames per decoration frame, unless a canvas asks for another number. */
export const DECORATION_FRAME_DIVISOR = 2;

/** The display frame the particles' steps are counted in, in milliseconds. */
export const DISPLAY_FRAME_MS = 1000 / 60;

// A canvas that was off the clock for longer than this goes on from where it was rather than
// stepping through every frame it missed.
const MAX_STEPS = 16;

/** How often the clock looks for a closed dialog while every canvas is under one. */
export const COVERED_CHECK_MS = 250;

interface Member {
  listener: ClockListener;
  /** The element drawn in, to tell whether a dialog covers it. */
  element: Element | undefined;
  /** Whether a dialog covered it when the clock last looked. */
  covered: boolean;
  /** Display frames per drawing of this canvas. */
  divisor: number;
  /** Frame timestamp of its last drawing; undefined until it draws (again). */
  last: number | undefined;
  /** When its next drawing is due, on the page's clock (performance.now()). */
  due: number;
}

const members = new Set<Member>();
let frame = 0;
let timer: ReturnType<typeof setTimeout> | undefined;
let focused = true;
let listening = false;

const hidden = () => document.visibilityState === 'hidden';
const looked = () => focused && !hidden();

/** The display frames since `last`, ending at `timestamp`. */
function stepsBetween(last: number | undefined, timestamp: number): number[] {
  if (last === undefined) return [timestamp];
  const count = Math.min(MAX_STEPS, Math.max(1, Math.round((timestamp - last) / DISPLAY_FRAME_MS)));
  const times: number[] = [];
  for (let k = count - 1; k >= 0; k -= 1) times.push(timestamp - k * DISPLAY_FRAME_MS);
  return times;
}

/** The modal dialog on top, the last one opened, or null. */
function topDialog(): Element | null {
  const dialogs = document.querySelectorAll('[aria-modal="true"]');
  return dialogs.length > 0 ? (dialogs[dialogs.length - 1] ?? null) : null;
}

/** The members no dialog covers; one that comes out from under a dialog draws at once. */
function uncovered(): Member[] {
  const dialog = topDialog();
  const shown: Member[] = [];
  for (const member of members) {
    const covered = !!dialog && !!member.element && !dialog.contains(member.element);
    if (member.covered && !covered) {
      member.last = undefined;
      member.due = -Infinity;
    }
    member.covered = covered;
    if (!covered) shown.push(member);
  }
  return shown;
}

/** Whether a canvas in sight draws every first or second display frame. */
const looping = (shown: readonly Member[]) =>
  shown.some((member) => member.divisor <= DECORATION_FRAME_DIVISOR);

// On a timer the rate is kept on the page's clock, from when each drawing ran: the engine may
// stamp a frame asked for between two display frames with the display frame before, and pacing
// by the stamps would draw ever earlier. The next drawing is due half a display frame before the
// display frame it belongs to, so that the timer, then the frame asked for, land on that frame;
// a frame that comes up to half a display frame early draws too. On every display frame the
// stamps themselves keep the rate.
// `early` display frames ahead of time counts as due too.
function isDue(member: Member, timestamp: number, now: number, everyFrame: boolean, early = 0) {
  if (member.last === undefined) return true;
  if (everyFrame)
    return timestamp - member.last >= (member.divisor - 0.5 - early) * DISPLAY_FRAME_MS;
  return member.due <= now + (0.5 + early) * DISPLAY_FRAME_MS;
}

// Canvases of one rate that joined in different frames would each take a composited frame of
// their own, forever out of step. When some of them draw in a frame, the others of that rate
// that are due with the next display frame draw in this one too, once: from then on they
// share their frames. Each still steps through every display frame since its last drawing, so
// its motion keeps its speed; only its phase moves, by one display frame at most.
function nearlyDue(member: Member, timestamp: number, now: number, everyFrame: boolean) {
  if (member.last === undefined || timestamp - member.last < DISPLAY_FRAME_MS / 2) return false;
  return isDue(member, timestamp, now, everyFrame, 1);
}

// On a timer the drawings of a rate keep to a grid of `divisor` display frames from the one
// before, so that their rate holds on average wherever in its frame the engine answers: it
// answers a frame asked for on an idle pipeline at once, and timing each drawing from the one
// before would draw half a display frame early every time (17 a second for 15). A drawing
// more than a whole period late starts the grid again from itself.
function nextDrawing(member: Member, now: number) {
  const next = member.due + member.divisor * DISPLAY_FRAME_MS;
  return next > now ? next : now + (member.divisor - 0.5) * DISPLAY_FRAME_MS;
}

function onFrame(timestamp: number) {
  frame = 0;
  if (members.size === 0 || !looked()) return;
  const now = performance.now();
  const shown = uncovered();
  const everyFrame = looping(shown);
  const due = shown.filter((member) => isDue(member, timestamp, now, everyFrame));
  const rates = new Set(due.map((member) => member.divisor));
  const joining = shown.filter(
    (member) =>
      !due.includes(member) &&
      rates.has(member.divisor) &&
      nearlyDue(member, timestamp, now, everyFrame),
  );
  // The next drawing of each rate drawn here, shared by all its canvases.
  const nextDue = new Map<number, number>();
  for (const member of due) {
    const next = nextDrawing(member, now);
    nextDue.set(member.divisor, Math.min(nextDue.get(member.divisor) ?? Infinity, next));
  }
  for (const member of [...due, ...joining]) {
    if (!members.has(member)) continue;
    const times = stepsBetween(member.last, timestamp);
    member.last = timestamp;
    member.due = nextDue.get(member.divisor) ?? nextDrawing(member, now);
    member.listener(times);
  }
  schedule(shown);
}

function requestDraw() {
  timer = undefined;
  if (frame === 0) frame = requestAnimationFrame(onFrame);
}

function lookAgain() {
  timer = undefined;
  schedule();
}

function schedule(shown = uncovered()) {
  if (frame !== 0 || timer !== undefined || members.size === 0 || !looked()) return;
  if (shown.length === 0) {
    timer = setTimeout(lookAgain, COVERED_CHECK_MS);
    return;
  }
  if (looping(shown)) {
    requestDraw();
    return;
  }
  const next = Math.min(...shown.map((member) => member.due));
  const wait = next - performance.now();
  if (wait <= 0) requestDraw();
  else timer = setTimeout(requestDraw, wait);
}

function halt() {
  if (frame !== 0) cancelAnimationFrame(frame);
  frame = 0;
  if (timer !== undefined) clearTimeout(timer);
  timer = undefined;
}

// Coming back, every canvas draws at once and takes one step.
function resume() {
  for (const member of members) {
    member.last = undefined;
    member.due = -Infinity;
  }
  halt();
  schedule();
}

const onBlur = () => {
  focused = false;
  halt();
};
const onFocus = () => {
  focused = true;
  resume();
};
const onVisibility = () => {
  if (hidden()) halt();
  else resume();
};

// The window's focus is only learnt from its events, so the clock listens from its first
// canvas on and never stops: a canvas that joins while the window has no focus waits too.
function listen() {
  if (listening) return;
  listening = true;
  window.addEventListener('blur', onBlur);
  window.addEventListener('focus', onFocus);
  document.addEventListener('visibilitychange', onVisibility);
}

/**
 * Puts a canvas on the clock, drawn every `divisor` display frames while no dialog covers
 * `element`; answers the function that takes it off again.
 */
export function joinDecorationClock(
  listener: ClockListener,
  divisor = DECORATION_FRAME_DIVISOR,
  element?: Element,
): () => void {
  const member: Member = {
    listener,
    element,
    covered: false,
    divisor: Math.max(1, Math.round(divisor)),
    last: undefined,
    due: -Infinity,
  };
  members.add(member);
  listen();
  // A canvas that has just joined shows its first picture at once, without waiting out the timer.
  if (timer !== undefined) clearTimeout(timer);
  timer = undefined;
  schedule();
  return () => {
    members.delete(member);
    if (members.size === 0) halt();
  };
}
