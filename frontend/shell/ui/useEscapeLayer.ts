import { useLayoutEffect, useRef } from 'react';

interface Layer {
  close: () => void;
}

// Open layers (dialogs, menus, popovers), the one opened last at the end.
const layers: Layer[] = [];

function onKeyDown(event: KeyboardEvent) {
  if (event.key !== 'Escape') return;
  const top = layers[layers.length - 1];
  if (!top) return;
  event.preventDefault();
  top.close();
}

/**
 * Makes Escape close this layer while `active`, but only while no layer opened after it is
 * still open: one Escape closes one layer. A key capture that takes Escape in the capture phase
 * before it reaches the window keeps it from every layer.
 */
export function useEscapeLayer(onEscape: () => void, active = true): void {
  const handler = useRef(onEscape);
  useLayoutEffect(() => {
    handler.current = onEscape;
  });
  // Taken as the layer is drawn, not after the next paint: a layer on the screen already takes
  // the next Escape.
  useLayoutEffect(() => {
    if (!active) return;
    const layer: Layer = { close: () => handler.current() };
    layers.push(layer);
    if (layers.length === 1) window.addEventListener('keydown', onKeyDown);
    return () => {
      const at = layers.indexOf(layer);
      if (at >= 0) layers.splice(at, 1);
      if (layers.length === 0) window.removeEventListener('keydown', onKeyDown);
    };
  }, [active]);
}

/**
 * Closes every open layer, the one opened last first: for a move to a page they would cover.
 * A layer that does not close on Escape stays.
 */
export function closeEveryLayer(): void {
  for (const layer of [...layers].reverse()) layer.close();
}
