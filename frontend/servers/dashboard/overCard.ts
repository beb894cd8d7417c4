import { createContext, useCallback, useContext, useSyncExternalStore } from 'react';

/** Which card the dragged card is over, with a listener per card that asks about itself. */
export interface OverCard {
  get: () => string | null;
  set: (channelId: string | null) => void;
  subscribe: (listener: () => void) => () => void;
}

export function createOverCard(): OverCard {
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

export const OverCardContext = createContext<OverCard | null>(null);

/** Whether the dragged card is over this one; it changes for two cards at a time. */
export function useIsOverCard(channelId: string): boolean {
  const overCard = useContext(OverCardContext);
  const subscribe = useCallback(
    (listener: () => void) => overCard?.subscribe(listener) ?? (() => undefined),
    [overCard],
  );
  return useSyncExternalStore(subscribe, () => overCard?.get() === channelId);
}
