import {
  closestCenter,
  DndContext,
  DragOverlay,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragStartEvent,
} from '@dnd-kit/core';
import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { useMemo, useState } from 'react';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { movedOrder, railOrder } from './railOrder';
import { ServerIconFace } from './ServerIconFace';
import { RailServerIcon } from './RailServerIcon';
import { useServerStore } from './useServerStore';

export interface RailServerListProps {
  onMenu: (serverId: string, x: number, y: number) => void;
}

/** The user's servers in the stored rail order, reordered by dragging. */
export function RailServerList({ onMenu }: RailServerListProps) {
  const servers = useServerStore((s) => s.servers);
  const stored = useSettingsStore((s) => s.sidebarServerOrder);
  const ordered = useMemo(() => railOrder(servers, stored), [servers, stored]);
  const ids = useMemo(() => ordered.map((server) => server.id), [ordered]);
  const [dragging, setDragging] = useState<string | null>(null);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }));
  const dragged = ordered.find((server) => server.id === dragging);

  const onDragStart = (event: DragStartEvent) => setDragging(String(event.active.id));
  const onDragEnd = (event: DragEndEvent) => {
    setDragging(null);
    const next = movedOrder(
      ids,
      String(event.active.id),
      event.over ? String(event.over.id) : null,
    );
    if (next) useSettingsStore.getState().setSidebarServerOrder(next);
  };

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={closestCenter}
      onDragStart={onDragStart}
      onDragEnd={onDragEnd}
      onDragCancel={() => setDragging(null)}
    >
      <SortableContext items={ids} strategy={verticalListSortingStrategy}>
        <ul className="server-rail__list" aria-label="SUNUCULAR">
          {ordered.map((server) => (
            <RailServerIcon key={server.id} server={server} onMenu={onMenu} />
          ))}
        </ul>
      </SortableContext>
      <DragOverlay dropAnimation={null}>
        {dragged && (
          <div className="server-rail__drag-tile">
            <ServerIconFace server={dragged} />
          </div>
        )}
      </DragOverlay>
    </DndContext>
  );
}
