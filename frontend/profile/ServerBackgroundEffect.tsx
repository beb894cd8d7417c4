import type { CanvasProgram } from './cosmetics/canvasHost';
import { SERVER_BACKGROUND_DRAWING_RATES, framesPerDrawing } from './cosmetics/drawingRates';
import { SERVER_BACKGROUND_EFFECT_NAMES, pickName } from './cosmetics/effectNames';
import { useHostedCanvas } from './cosmetics/useHostedCanvas';
import './cosmetics/cosmetics.css';

async function loadBackground(name: string): Promise<CanvasProgram | null> {
  const { SERVER_BACKGROUND_EFFECTS } = await import('./cosmetics/effects/serverBackgrounds');
  const known = pickName(SERVER_BACKGROUND_EFFECT_NAMES, name);
  // The particles are made once; a resize only changes where the fractions land.
  return known
    ? {
        draw: SERVER_BACKGROUND_EFFECTS[known](),
        framesPerDrawing: framesPerDrawing(SERVER_BACKGROUND_DRAWING_RATES[known]),
      }
    : null;
}

export interface ServerBackgroundEffectProps {
  /** The `backgroundEffect` of the server's equipped background. */
  effectType: string | null | undefined;
  /** The viewer's choice to switch decoration animations off. */
  disabled?: boolean;
}

/** The animated canvas behind a server's card dashboard. */
export function ServerBackgroundEffect({
  effectType,
  disabled = false,
}: ServerBackgroundEffectProps) {
  const name = disabled ? null : pickName(SERVER_BACKGROUND_EFFECT_NAMES, effectType);
  const ref = useHostedCanvas(name, loadBackground, 'first-frame');
  if (!name) return null;
  return (
    <canvas ref={ref} className="cosmetic-canvas server-background-canvas" aria-hidden="true" />
  );
}
