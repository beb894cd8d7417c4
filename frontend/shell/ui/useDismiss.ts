import { useEffect, type RefObject } from 'react';
import { useEscapeLayer } from './useEscapeLayer';

/** Calls `onClose` on a mouse press outside every given element, or on Escape. */
export function useDismiss(
  refs: ReadonlyArray<RefObject<HTMLElement | null>>,
  onClose: () => void,
) {
  useEscapeLayer(onClose);
  useEffect(() => {
    const onPointer = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!refs.some((ref) => ref.current?.contains(target))) onClose();
    };
    document.addEventListener('mousedown', onPointer, true);
    return () => {
      document.removeEventListener('mousedown', onPointer, true);
    };
    // The refs are stable objects; the listeners follow the close action.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [onClose]);
}
