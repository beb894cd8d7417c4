import clsx from 'clsx';
import type { CanvasProgram } from './cosmetics/canvasHost';
import { NAME_PLATE_DRAWING_RATES, framesPerDrawing } from './cosmetics/drawingRates';
import { NAME_PLATE_EFFECT_NAMES, pickName } from './cosmetics/effectNames';
import type { StyleConfig } from './cosmetics/types';
import { useHostedCanvas } from './cosmetics/useHostedCanvas';
import './cosmetics/cosmetics.css';

/** The plate a name plate's style draws, or null when its `plateType` is not one of the eight. */
export function getPlateType(config: StyleConfig | null | undefined) {
  return pickName(NAME_PLATE_EFFECT_NAMES, config?.plateType);
}

async function loadPlate(name: string): Promise<CanvasProgram | null> {
  const { NAME_PLATE_EFFECTS } = await import('./cosmetics/effects/namePlates');
  const known = pickName(NAME_PLATE_EFFECT_NAMES, name);
  return known
    ? {
        draw: NAME_PLATE_EFFECTS[known],
        framesPerDrawing: framesPerDrawing(NAME_PLATE_DRAWING_RATES[known]),
      }
    : null;
}

export interface NamePlateCanvasProps {
  plateType: string | null | undefined;
  className?: string;
}

/** The animated plate behind a row's content. */
export function NamePlateCanvas({ plateType, className }: NamePlateCanvasProps) {
  const name = pickName(NAME_PLATE_EFFECT_NAMES, plateType);
  // Plates are functions of time alone: rows of one size with the same plate share a picture.
  const ref = useHostedCanvas(name, loadPlate, 'first-frame', true);
  if (!name) return null;
  return (
    <canvas
      ref={ref}
      className={clsx('cosmetic-canvas', 'name-plate-canvas', className)}
      aria-hidden="true"
    />
  );
}
