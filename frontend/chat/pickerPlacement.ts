export const PICKER_WIDTH = 420;
export const PICKER_HEIGHT = 400;
const GAP = 8;
const EDGE = 8;

/**
 * Where the picker goes: above its button with the right edges lined up, or below it when there
 * is no room above; always 8 px inside the window.
 */
export function placePicker(
  button: { top: number; bottom: number; right: number },
  viewport: { width: number; height: number },
): { left: number; top: number } {
  let top = button.top - GAP - PICKER_HEIGHT;
  if (top < EDGE) top = button.bottom + GAP;
  let left = button.right - PICKER_WIDTH;
  left = Math.min(Math.max(left, EDGE), viewport.width - PICKER_WIDTH - EDGE);
  top = Math.min(Math.max(top, EDGE), viewport.height - PICKER_HEIGHT - EDGE);
  return { left: Math.max(EDGE, left), top: Math.max(EDGE, top) };
}
