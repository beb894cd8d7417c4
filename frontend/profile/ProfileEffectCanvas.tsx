import clsx from 'clsx';
import type { CanvasProgram } from './cosmetics/canvasHost';
import { PROFILE_EFFECT_DRAWING_RATES, framesPerDrawing } from './cosmetics/drawingRates';
import { PROFILE_EFFECT_NAMES, pickName } from './cosmetics/effectNames';
import type { CosmeticItem } from './cosmetics/types';
import { useHostedCanvas } from './cosmetics/useHostedCanvas';
import './cosmetics/cosmetics.css';

/** The profile effect an item draws, or null when its `effectType` is not one of the eight. */
export function getProfileEffectType(item: CosmeticItem | null | undefined) {
  return pickName(PROFILE_EFFECT_NAMES, item?.styleConfig?.effectType);
}

async function loadProfileEffect(name: string): Promise<CanvasProgram | null> {
  const { PROFILE_EFFECTS } = await import('./cosmetics/effects/profileEffects');
  const known = pickName(PROFILE_EFFECT_NAMES, name);
  if (!known) return null;
  const effect = PROFILE_EFFECTS[known];
  let state: unknown = null;
  return {
    // A new size brings new particles spread over the new card.
    resize: (width, height) => {
      state = effect.create(width, height);
    },
    draw: (ctx, width, height, t) => effect.draw(ctx, width, height, t, state),
    framesPerDrawing: framesPerDrawing(PROFILE_EFFECT_DRAWING_RATES[known]),
  };
}

export interface ProfileEffectCanvasProps {
  /** The user's equipped profile effect. */
  effect: CosmeticItem | null | undefined;
  className?: string;
}

/** The animated effect over a whole profile card; the card's first child. */
export function ProfileEffectCanvas({ effect, className }: ProfileEffectCanvasProps) {
  const name = getProfileEffectType(effect);
  const ref = useHostedCanvas(name, loadProfileEffect, 'start');
  if (!name) return null;
  return (
    <canvas
      ref={ref}
      className={clsx('cosmetic-canvas', 'profile-effect-canvas', className)}
      aria-hidden="true"
    />
  );
}
