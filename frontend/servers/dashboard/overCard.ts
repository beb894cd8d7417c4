import { createContext, useCallback, useContext, useSyncExternalStore, type Context } from 'react';

/**
 * One thing of the dashboard singled out during a drag (the card dragged, the card under it, the
 * empty cell under it), with a listener per card or grid that asks about itself: a change redraws
 * what gains the mark and what loses it, never the others.
 */
export interface Mark<T> {
  get: () => T | null;
  set: (value: T | null) => void;
  subscribe: (listener: () => void) => () => void;
}

export function createMark<T>(same: (a: T, b: T) => boolean = Object.is): Mark<T> {
  let current: T | null = null;
  const listeners = new Set<() => void>();
  return {
    get: () => current,
    set(value) {
      if (value === current || (value !== null && current !== null && same(value, current))) return;
      current = value;
      for (const listener of listeners) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** A card named by its channel id. */
export type CardMark = Mark<string>;
export const createCardMark = (): CardMark => createMark<string>();

/** Which card the dragged card is over. */
export type OverCard = CardMark;
export const createOverCard = createCardMark;
export const OverCardContext = createContext<CardMark | null>(null);
/** Which card is being dragged. */
export const DraggedCardContext = createContext<CardMark | null>(null);

/** An empty cell of a section's grid. */
export interface MarkedCell {
  sectionKey: string;
  row: number;
  col: number;
}
/** Which empty cell the dragged card would drop on. */
export const createCellMark = (): Mark<MarkedCell> =>
  createMark<MarkedCell>(
    (a, b) => a.sectionKey === b.sectionKey && a.row === b.row && a.col === b.col,
  );
export const OverCellContext = createContext<Mark<MarkedCell> | null>(null);

function useIsMarked(context: Context<CardMark | null>, channelId: string): boolean {
  const mark = useContext(context);
  const subscribe = useCallback(
    (listener: () => void) => mark?.subscribe(listener) ?? (() => undefined),
    [mark],
  );
  return useSyncExternalStore(subscribe, () => mark?.get() === channelId);
}

/** Whether the dragged card is over this one; it changes for two cards at a time. */
export const useIsOverCard = (channelId: string): boolean =>
  useIsMarked(OverCardContext, channelId);

/** Whether this card is the one being dragged. */
export const useIsDraggedCard = (channelId: string): boolean =>
  useIsMarked(DraggedCardContext, channelId);

/** The empty cell of this section that the dragged card is over, or null. */
export function useOverCell(sectionKey: string): MarkedCell | null {
  const mark = useContext(OverCellContext);
  const subscribe = useCallback(
    (listener: () => void) => mark?.subscribe(listener) ?? (() => undefined),
    [mark],
  );
  return useSyncExternalStore(subscribe, () => {
    const cell = mark?.get() ?? null;
    return cell?.sectionKey === sectionKey ? cell : null;
  });
}

/** What a mark names, or null; it follows the mark. */
export function useMarked<T>(mark: Mark<T>): T | null {
  return useSyncExternalStore(mark.subscribe, mark.get);
}
