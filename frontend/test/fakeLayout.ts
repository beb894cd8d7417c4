/**
 * A small layout for lists in jsdom, which lays nothing out: a scroller of a fixed height whose
 * content is as tall as its sized child says, rows as tall as their `data-h` content says (else
 * `rowHeight`), scrolling that moves at once, and a ResizeObserver the test triggers by hand.
 */
export interface FakeLayoutOptions {
  /** Which elements scroll. */
  isScroller: (el: HTMLElement) => boolean;
  viewport?: number;
  rowHeight?: number;
}

export interface FakeLayout {
  /** The user scrolls `el` to `top`. */
  scrollTo: (el: HTMLElement, top: number) => void;
  /** Reports a changed size of `el` to whoever observes it. */
  resize: (el: Element) => void;
  restore: () => void;
}

type Observed = { callback: ResizeObserverCallback; observer: ResizeObserver };

export function fakeLayout({
  isScroller,
  viewport = 300,
  rowHeight = 40,
}: FakeLayoutOptions): FakeLayout {
  const proto = HTMLElement.prototype;
  const keys = ['offsetHeight', 'offsetWidth', 'clientHeight', 'clientWidth'] as const;
  const saved = new Map<string, PropertyDescriptor | undefined>();
  for (const key of [...keys, 'scrollHeight', 'scrollTop', 'scrollTo', 'getBoundingClientRect'])
    saved.set(key, Object.getOwnPropertyDescriptor(proto, key));
  const savedObserver = globalThis.ResizeObserver;
  const tops = new WeakMap<HTMLElement, number>();
  const watchers = new Map<Element, Set<Observed>>();

  const heightOf = (el: HTMLElement): number => {
    if (isScroller(el)) return viewport;
    if (el.style.height) return parseFloat(el.style.height);
    if (el.dataset.h !== undefined) return Number(el.dataset.h);
    if (el.hasAttribute('data-index')) {
      const own = el.querySelector<HTMLElement>('[data-h]')?.dataset.h;
      return own !== undefined ? Number(own) : rowHeight;
    }
    return contentOf(el);
  };
  /** The height of what is laid out in the element, one child below the other. */
  const contentOf = (el: HTMLElement): number => {
    let total = 0;
    for (const child of Array.from(el.children) as HTMLElement[]) total += heightOf(child);
    return total;
  };
  const translateOf = (el: HTMLElement) =>
    Number(/translateY\((-?[\d.]+)px\)/.exec(el.style.transform)?.[1] ?? 0);
  /** Where the element's top is in the window: below its earlier siblings, or where it is moved. */
  const topOf = (el: HTMLElement): number => {
    const parent = el.parentElement;
    if (!parent || parent === document.body) return 0;
    let top = topOf(parent) - (isScroller(parent) ? parent.scrollTop : 0);
    if (el.hasAttribute('data-index')) return top + translateOf(el);
    for (let sib = el.previousElementSibling; sib; sib = sib.previousElementSibling)
      top += heightOf(sib as HTMLElement);
    return top;
  };
  const setTop = (el: HTMLElement, top: number) => {
    const max = Math.max(0, contentOf(el) - viewport);
    tops.set(el, Math.min(Math.max(0, top), max));
  };

  Object.defineProperty(proto, 'offsetHeight', {
    configurable: true,
    get(this: HTMLElement) {
      return heightOf(this);
    },
  });
  Object.defineProperty(proto, 'clientHeight', {
    configurable: true,
    get(this: HTMLElement) {
      return heightOf(this);
    },
  });
  for (const key of ['offsetWidth', 'clientWidth'])
    Object.defineProperty(proto, key, { configurable: true, get: () => 400 });
  Object.defineProperty(proto, 'scrollHeight', {
    configurable: true,
    get(this: HTMLElement) {
      return isScroller(this) ? Math.max(contentOf(this), viewport) : heightOf(this);
    },
  });
  Object.defineProperty(proto, 'scrollTop', {
    configurable: true,
    get(this: HTMLElement) {
      return tops.get(this) ?? 0;
    },
    set(this: HTMLElement, top: number) {
      setTop(this, top);
    },
  });
  Object.defineProperty(proto, 'scrollTo', {
    configurable: true,
    value(this: HTMLElement, options: ScrollToOptions | number, y?: number) {
      const top = typeof options === 'number' ? (y ?? 0) : (options.top ?? this.scrollTop);
      setTop(this, top);
      // The engine tells of a scroll at its next frame, never inside the call.
      setTimeout(() => this.dispatchEvent(new Event('scroll')));
    },
  });

  Object.defineProperty(proto, 'getBoundingClientRect', {
    configurable: true,
    value(this: HTMLElement) {
      const top = topOf(this);
      const height = heightOf(this);
      return { top, bottom: top + height, left: 0, right: 400, width: 400, height, x: 0, y: top };
    },
  });

  class FakeResizeObserver {
    constructor(private readonly callback: ResizeObserverCallback) {}
    observe(el: Element) {
      const set = watchers.get(el) ?? new Set();
      set.add({ callback: this.callback, observer: this });
      watchers.set(el, set);
    }
    unobserve(el: Element) {
      const set = watchers.get(el);
      if (set) for (const w of set) if (w.observer === (this as unknown)) set.delete(w);
    }
    disconnect() {
      for (const set of watchers.values())
        for (const w of set) if (w.observer === (this as unknown)) set.delete(w);
    }
  }
  globalThis.ResizeObserver = FakeResizeObserver;

  return {
    scrollTo: (el, top) => {
      setTop(el, top);
      el.dispatchEvent(new Event('scroll'));
    },
    resize: (el) => {
      const size = heightOf(el as HTMLElement);
      const entry = {
        target: el,
        borderBoxSize: [{ blockSize: size, inlineSize: 400 }],
        contentRect: { height: size, width: 400 },
      } as unknown as ResizeObserverEntry;
      for (const w of watchers.get(el) ?? []) w.callback([entry], w.observer);
    },
    restore: () => {
      for (const [key, descriptor] of saved) {
        if (descriptor) Object.defineProperty(proto, key, descriptor);
        else delete (proto as unknown as Record<string, unknown>)[key];
      }
      globalThis.ResizeObserver = savedObserver;
    },
  };
}
