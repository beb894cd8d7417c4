import { AVATAR_RING_EFFECT_NAMES, pickName } from './cosmetics/effectNames';
import type { CanvasProgram } from './cosmetics/canvasHost';
import { RING_DRAWING_RATES, framesPerDrawing } from './cosmetics/drawingRates';
import { useHostedCanvas } from './cosmetics/useHostedCanvas';
import './cosmetics/cosmetics.css';

export interface AvatarRingEffectProps {
  /** A ring effect name; names outside the nine draw nothing. */
  effect: string | null | undefined;
  /** The canvas's width and height in pixels. */
  canvasSize?: number;
}

async function loadRing(key: string): Promise<CanvasProgram | null> {
  const name = key.slice(0, key.indexOf('@'));
  const { AVATAR_RING_EFFECTS } = await import('./cosmetics/effects/rings');
  const make = pickName(AVATAR_RING_EFFECT_NAMES, name);
  if (!make) return null;
  let draw: ((ctx: CanvasRenderingContext2D, t: number) => void) | null = null;
  return {
    // The particles are made for the canvas's size, once.
    resize: (width) => {
      draw = AVATAR_RING_EFFECTS[make](width);
    },
    draw: (ctx, _w, _h, t) => draw?.(ctx, t),
    framesPerDrawing: framesPerDrawing(RING_DRAWING_RATES[make]),
  };
}

/** An animated ring drawn around an avatar that fills the middle half of the canvas. */
export function AvatarRingEffect({ effect, canvasSize = 160 }: AvatarRingEffectProps) {
  const name = pickName(AVATAR_RING_EFFECT_NAMES, effect);
  // Rings of one effect and size (a list of members wearing the same one) share their picture.
  const ref = useHostedCanvas(name && `${name}@${canvasSize}`, loadRing, 'page', true);
  if (!name) return null;
  return (
    <span className="ring-effect" style={{ width: canvasSize, height: canvasSize }}>
      <canvas ref={ref} className="cosmetic-canvas" aria-hidden="true" />
    </span>
  );
}
