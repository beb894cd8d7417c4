// The gradient rings of the "velm" and "cosmic" channel frames slide their gradient on the
// page's decoration clock rather than by a CSS animation: a CSS animation of a background
// repaints its card on every display frame, each picture a composited frame of its own beside
// the canvases' pictures. On the clock the ring moves on the frames the decorations draw in
// anyway, at its own rate, and rests like them out of sight, under a dialog and while the window
// is not looked at. The positions are those of the frames' keyframes.
import { joinDecorationClock } from './decorationClock';
import { CHANNEL_FRAME_DRAWING_RATES, framesPerDrawing } from './drawingRates';

export type ClockedFrame = keyof typeof CHANNEL_FRAME_DRAWING_RATES;

export const isClockedFrame = (effect: string | null | undefined): effect is ClockedFrame =>
  !!effect && Object.prototype.hasOwnProperty.call(CHANNEL_FRAME_DRAWING_RATES, effect);

// The CSS "ease-in-out" curve, cubic-bezier(0.42, 0, 0.58, 1), at progress x.
function easeInOut(x: number): number {
  const bezier = (t: number, a: number, b: number) =>
    3 * a * t * (1 - t) ** 2 + 3 * b * t * t * (1 - t) + t ** 3;
  let lo = 0;
  let hi = 1;
  for (let i = 0; i < 20; i += 1) {
    const mid = (lo + hi) / 2;
    if (bezier(mid, 0.42, 0.58) < x) lo = mid;
    else hi = mid;
  }
  return bezier((lo + hi) / 2, 0, 1);
}

/** The ring's background position along x, in per cent, at `ms` on the page's clock. */
export function frameShift(effect: ClockedFrame, ms: number): number {
  if (effect === 'velm') {
    // "frame-velm-rotate": 3 s linear, 0 % to 300 %.
    const u = (((ms / 3000) % 1) + 1) % 1;
    return 300 * u;
  }
  // "frame-cosmic-shift": 6 s, 0 % to 100 % at the half and back, ease-in-out each way.
  const u = (((ms / 6000) % 1) + 1) % 1;
  return u < 0.5 ? 100 * easeInOut(2 * u) : 100 * (1 - easeInOut(2 * u - 1));
}

/** The class that hands a frame's ring to the clock. */
export const CLOCKED_FRAME_CLASS = 'channel-frame--clocked';

/**
 * Moves the ring of a framed card on the clock while it shows; answers the function that stops
 * it. The card carries the frame's class and `CLOCKED_FRAME_CLASS`; its ring reads the position
 * from `--frame-shift`.
 */
export function clockFrame(element: HTMLElement, effect: ClockedFrame): () => void {
  let leave: (() => void) | null = null;
  const draw = (times: readonly number[]) => {
    const last = times[times.length - 1];
    if (last !== undefined)
      element.style.setProperty('--frame-shift', `${frameShift(effect, last).toFixed(2)}%`);
  };
  const show = (on: boolean) => {
    if (on && !leave)
      leave = joinDecorationClock(
        draw,
        framesPerDrawing(CHANNEL_FRAME_DRAWING_RATES[effect]),
        element,
      );
    if (!on && leave) {
      leave();
      leave = null;
    }
  };
  const sight =
    typeof IntersectionObserver === 'undefined'
      ? null
      : new IntersectionObserver((entries) => {
          const last = entries[entries.length - 1];
          if (last) show(last.isIntersecting);
        });
  sight?.observe(element);
  if (!sight) show(true);
  return () => {
    show(false);
    sight?.disconnect();
    element.style.removeProperty('--frame-shift');
  };
}
