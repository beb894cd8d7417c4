// One clock for every decoration canvas on the page. Each canvas joins the clock while it is
// in sight and leaves it when it scrolls away or is torn down; the clock runs only while at
// least one canvas is on it and the window is looked at.
//
// Decorations are drawn on every second display frame (30 a second) unless their program asks
// otherwise: a slow glow reads the same at 15 a second, a fast streak needs every frame. Between
// two drawings the clock waits on a timer and asks the engine for nothing, so its frame pipeline
// stays idle; a little before a drawing is due it asks for one animation frame and draws in it.
// Particles move by fixed steps per display frame, so each canvas is handed the timestamps of the
// display frames since its last drawing (counted at 60 a second, ending at the frame it draws in)
// and steps through each of them: the frames it shows are frames of the full-rate run, the motion
// keeps its speed, and each drawing damages only its own canvas.
//
// While the window has no focus or is hidden (minimised, in the tray, another tab) the clock
// neither waits nor asks for frames and every canvas keeps its last picture; once the window
// is looked at again every canvas draws at once and goes on from there.

/** Draws the frames of one canvas: `times` are display-frame timestamps, oldest first. */
export type ClockListener = (times: readonly number[]) => void;

/** Display frames per decoration frame, unless a canvas asks for another number. */
export const DECORATION_FRAME_DIVISOR = 2;

/** The display frame the particles' steps are counted in, in milliseconds. */
export const DISPLAY_FRAME_MS = 1000 / 60;

// A canvas that was off the clock for longer than this goes on from where it was rather than
// stepping through every frame it missed.
const MAX_STEPS = 16;

interface Member {
  listener: ClockListener;
  /** Display frames per drawing of this canvas. */
  divisor: number;
  /** Timestamp of its last drawing; undefined until it draws (again). */
  last: number | undefined;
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

// When a canvas's next drawing is due: half a display frame before its display frame, so that
// the timer, then the frame asked for, land on that frame.
const dueAt = (member: Member) =>
  member.last === undefined ? -Infinity : member.last + (member.divisor - 0.5) * DISPLAY_FRAME_MS;

function onFrame(timestamp: number) {
  frame = 0;
  if (members.size === 0 || !looked()) return;
  for (const member of [...members]) {
    // The engine may stamp a frame asked for between two display frames with the one before;
    // a canvas due before the next display frame draws in this one.
    if (dueAt(member) > timestamp + DISPLAY_FRAME_MS) continue;
    const times = stepsBetween(member.last, timestamp);
    member.last = timestamp;
    member.listener(times);
  }
  schedule();
}

function requestDraw() {
  timer = undefined;
  if (frame === 0) frame = requestAnimationFrame(onFrame);
}

function schedule() {
  if (frame !== 0 || timer !== undefined || members.size === 0 || !looked()) return;
  const next = Math.min(...[...members].map(dueAt));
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
  for (const member of members) member.last = undefined;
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
 * Puts a canvas on the clock, drawn every `divisor` display frames;
 * answers the function that takes it off again.
 */
export function joinDecorationClock(
  listener: ClockListener,
  divisor = DECORATION_FRAME_DIVISOR,
): () => void {
  const member: Member = {
    listener,
    divisor: Math.max(1, Math.round(divisor)),
    last: undefined,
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
