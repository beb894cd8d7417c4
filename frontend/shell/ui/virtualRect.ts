import { observeElementRect, type Rect, type Virtualizer } from '@tanstack/react-virtual';

/**
 * A scroller's size as a windowed list sees it. A scroller not laid out yet (or in a page
 * without layout) reports no height; it is taken as the window's, so rows are still drawn.
 */
export function observeScrollerRect<T extends Element>(
  instance: Virtualizer<T, Element>,
  report: (rect: Rect) => void,
) {
  return observeElementRect(instance, (rect) =>
    report(rect.height > 0 ? rect : { width: rect.width, height: window.innerHeight }),
  );
}
