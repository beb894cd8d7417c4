// One animation-frame loop for every decoration canvas on the page. Each canvas joins the
// clock while it is in sight and leaves it when it scrolls away or is torn down; the clock
// asks for frames only while at least one canvas is on it and the window is looked at.
//
// Decorations are drawn on every second display frame (30 a second on a 60 Hz display).
// Their particles move by fixed steps per display frame, so a canvas is handed the
// timestamps of every display frame since its last drawing and steps through each of them:
// the frames it shows are exactly frames of the full-rate run, only half as many reach the
// screen, and each drawing damages only its own canvas.
//
// While the window has no focus or is hidden (minimised, in the tray, another tab) the clock
// asks for no frames at all and every canvas keeps its last picture; it goes on with the
// next display frame once the window is looked at again.

/** Draws the frames of one canvas: `times` are display-frame timestamps, oldest first. */
export type ClockListener = (times: readonly number[]) => void;

/** Display frames per decoration frame. */
export const DECORATION_FRAME_DIVISOR = 2;

interface Member {
  listener: ClockListener;
  pending: number[];
  drawn: boolean;
}

const members = new Set<Member>();
let frame = 0;
let tick = 0;
let focused = true;
let listening = false;

const hidden = () => document.visibilityState === 'hidden';
const looked = () => focused && !hidden();

function onFrame(timestamp: number) {
  frame = 0;
  if (members.size === 0 || !looked()) return;
  tick += 1;
  const due = tick % DECORATION_FRAME_DIVISOR === 0;
  for (const member of [...members]) {
    member.pending.push(timestamp);
    // A canvas that has just joined shows its first picture at once.
    if (!due && member.drawn) continue;
    const times = member.pending;
    member.pending = [];
    member.drawn = true;
    member.listener(times);
  }
  schedule();
}

function schedule() {
  if (frame === 0 && members.size > 0 && looked()) frame = requestAnimationFrame(onFrame);
}

function halt() {
  if (frame !== 0) cancelAnimationFrame(frame);
  frame = 0;
}

const onBlur = () => {
  focused = false;
  halt();
};
const onFocus = () => {
  focused = true;
  schedule();
};
const onVisibility = () => {
  if (hidden()) halt();
  else schedule();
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

/** Puts a canvas on the clock; answers the function that takes it off again. */
export function joinDecorationClock(listener: ClockListener): () => void {
  const member: Member = { listener, pending: [], drawn: false };
  members.add(member);
  listen();
  schedule();
  return () => {
    members.delete(member);
    if (members.size === 0) halt();
  };
}
