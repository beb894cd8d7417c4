import { useEffect, type RefObject } from 'react';

/** Calls `onClose` on a mouse press outside every given element, or on Escape. */
export function useDismiss(
  refs: ReadonlyArray<RefObject<HTMLElement | null>>,
  onClose: () => void,
) {
  useEffect(() => {
    const onPointer = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!refs.some((ref) => ref.current?.contains(target))) onClose();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onClose();
    };
    document.addEventListener('mousedown', onPointer, true);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPointer, true);
      document.removeEventListener('keydown', onKey);
    };
    // The refs are stable objects; the listeners follow the close action.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [onClose]);
}
