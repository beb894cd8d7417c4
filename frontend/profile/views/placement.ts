const MARGIN = 8;

/**
 * Where a popover of the given size opened at (x, y) sits so it stays in the window: left of the
 * point when it would cross the right edge, above the bottom edge when it would cross it, and
 * never closer than 8 pixels to the left or top.
 */
export function placePopover(
  x: number,
  y: number,
  width: number,
  height: number,
  viewport: { width: number; height: number },
): { left: number; top: number } {
  let left = x;
  let top = y;
  if (left + width > viewport.width) left = x - width - MARGIN;
  if (left < 0) left = MARGIN;
  if (top + height > viewport.height) top = viewport.height - height - MARGIN;
  if (top < 0) top = MARGIN;
  return { left, top };
}
