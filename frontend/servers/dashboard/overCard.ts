import { createContext, useCallback, useContext, useSyncExternalStore, type Context } from 'react';

/**
 * One card of the dashboard singled out during a drag (the one dragged, or the one under it),
 * with a listener per card that asks about itself: a change redraws the card that gains the mark
 * and the one that loses it, never the others.
 */
export interface CardMark {
  get: () => string | null;
  set: (channelId: string | null) => void;
  subscribe: (listener: () => void) => () => void;
}

export function createCardMark(): CardMark {
  let current: string | null = null;
  const listeners = new Set<() => void>();
  return {
    get: () => current,
    set(channelId) {
      if (channelId === current) return;
      current = channelId;
      for (const listener of listeners) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** Which card the dragged card is over. */
export type OverCard = CardMark;
export const createOverCard = createCardMark;
export const OverCardContext = createContext<CardMark | null>(null);
/** Which card is being dragged. */
export const DraggedCardContext = createContext<CardMark | null>(null);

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

/** The card a mark names, or null; it follows the mark. */
export function useMarkedCard(mark: CardMark): string | null {
  return useSyncExternalStore(mark.subscribe, mark.get);
}
