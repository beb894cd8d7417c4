import { useCallback, useState, type MouseEvent } from 'react';

export interface ContextMenuPosition {
  visible: boolean;
  x: number;
  y: number;
}

export function useContextMenu() {
  const [menu, setMenu] = useState<ContextMenuPosition>({ visible: false, x: 0, y: 0 });
  const handleContextMenu = useCallback((event: MouseEvent | globalThis.MouseEvent) => {
    event.preventDefault();
    setMenu({ visible: true, x: event.clientX, y: event.clientY });
  }, []);
  const closeContextMenu = useCallback(() => setMenu((m) => ({ ...m, visible: false })), []);
  return { ...menu, menu, handleContextMenu, closeContextMenu };
}
