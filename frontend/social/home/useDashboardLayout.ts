import { useRef, useState } from 'react';
import {
  moveCard,
  readLayout,
  saveLayout,
  type CardId,
  type DashboardLayout,
} from './dashboardLayout';

/**
 * The home layout and its edit mode: changes show at once, and only "Kaydet" stores them; a
 * dashboard that closes before that forgets them.
 */
export function useDashboardLayout() {
  const [layout, setLayout] = useState<DashboardLayout>(readLayout);
  const [editing, setEditing] = useState(false);
  const drag = useRef<{ source: CardId | null; target: CardId | null }>({
    source: null,
    target: null,
  });

  const hide = (id: CardId) =>
    setLayout((l) => ({ ...l, visible: l.visible.filter((v) => v !== id) }));
  const show = (id: CardId) =>
    setLayout((l) => (l.visible.includes(id) ? l : { ...l, visible: [...l.visible, id] }));
  const toggleEditing = () => {
    if (editing) saveLayout(layout);
    setEditing(!editing);
  };
  const dragStart = (id: CardId) => {
    drag.current = { source: id, target: null };
  };
  const dragEnter = (id: CardId) => {
    drag.current.target = id;
  };
  const dragEnd = () => {
    const { source, target } = drag.current;
    drag.current = { source: null, target: null };
    if (!source || !target || source === target) return;
    setLayout((l) => ({ ...l, order: moveCard(l.order, source, target) }));
  };

  return { layout, editing, hide, show, toggleEditing, dragStart, dragEnter, dragEnd };
}
