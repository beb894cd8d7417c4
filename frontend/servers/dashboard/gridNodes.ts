/**
 * The grid element of each section of a dashboard, told by the grids themselves as they mount
 * and unmount, for the drop targets that stand for them.
 */
export interface GridNodes {
  /** The grid's ref callback; the same function for a section every time. */
  ref: (sectionKey: string) => (node: HTMLElement | null) => void;
  get: (sectionKey: string) => HTMLElement | null;
  subscribe: (listener: () => void) => () => void;
}

export function createGridNodes(): GridNodes {
  const nodes = new Map<string, HTMLElement>();
  const refs = new Map<string, (node: HTMLElement | null) => void>();
  const listeners = new Set<() => void>();
  const put = (sectionKey: string, node: HTMLElement | null) => {
    if ((nodes.get(sectionKey) ?? null) === node) return;
    if (node) nodes.set(sectionKey, node);
    else nodes.delete(sectionKey);
    for (const listener of listeners) listener();
  };
  return {
    ref(sectionKey) {
      let ref = refs.get(sectionKey);
      if (!ref) {
        ref = (node) => put(sectionKey, node);
        refs.set(sectionKey, ref);
      }
      return ref;
    },
    get: (sectionKey) => nodes.get(sectionKey) ?? null,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
