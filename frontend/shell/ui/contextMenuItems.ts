import type { ReactNode } from 'react';

export interface MenuItem {
  label?: ReactNode;
  icon?: ReactNode;
  onClick?: () => void;
  danger?: boolean;
  disabled?: boolean;
  hidden?: boolean;
  /** A dividing line above the item; without a label the item is only the line. */
  separator?: boolean;
  keepOpen?: boolean;
  submenu?: MenuItem[];
}

/**
 * Drops hidden items, then every dividing line that would open the menu, follow another line or
 * end the menu: a line-only item is removed, a labelled item keeps its label without the line.
 */
export function visibleMenuItems(items: readonly MenuItem[]): MenuItem[] {
  const result: MenuItem[] = [];
  for (const item of items) {
    if (item.hidden) continue;
    const last = result[result.length - 1];
    const afterLine = last === undefined || (last.separator === true && last.label === undefined);
    if (item.separator && afterLine) {
      if (item.label !== undefined) result.push({ ...item, separator: false });
      continue;
    }
    result.push(item);
  }
  const last = result[result.length - 1];
  if (last?.separator && last.label === undefined) result.pop();
  return result;
}

/** True when the menu has something to choose: not only hidden items and lines. */
export function hasChoosableItems(items: readonly MenuItem[]): boolean {
  return visibleMenuItems(items).some((item) => item.label !== undefined);
}

export const MENU_MIN_WIDTH = 180;
export const MENU_EDGE = 4;

/** Keeps a menu of the given size inside the window, never beyond the top-left corner. */
export function clampMenuPosition(
  x: number,
  y: number,
  width: number,
  height: number,
  viewport: { width: number; height: number },
): { x: number; y: number } {
  const right = viewport.width - MENU_EDGE;
  const bottom = viewport.height - MENU_EDGE;
  return {
    x: Math.max(0, x + width > right ? right - width : x),
    y: Math.max(0, y + height > bottom ? bottom - height : y),
  };
}
