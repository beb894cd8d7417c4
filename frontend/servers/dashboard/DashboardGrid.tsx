import {
  DndContext,
  DragOverlay,
  MeasuringStrategy,
  PointerSensor,
  useDndContext,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DroppableContainer,
} from '@dnd-kit/core';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useBoardStore } from '../boards/useBoardStore';
import type { Channel } from '../types';
import { CategorySection } from './CategorySection';
import { closestCell } from './closestCell';
import { findEmptyGridCells, layoutChannelGrid, type GridPlacement } from './grid';
import { GridCard } from './GridCard';
import { GridDropCell } from './GridDropCell';
import type { DropTarget } from './layoutEdits';
import type { DashboardSection } from './sections';

const DROP_ANIMATION = { duration: 250, easing: 'cubic-bezier(0.18, 0.67, 0.6, 1.22)' };
// The drop targets are measured while no card is dragged (when they appear or go, after each
// drop, and when a card is pressed after something moved), never during a drag: a drag changes
// no layout, and the measured places follow the scroll.
const MEASURING = { droppable: { strategy: MeasuringStrategy.BeforeDragging } };

export interface DashboardGridProps {
  sections: DashboardSection[];
  editMode: boolean;
  isOwner: boolean;
  renderCard: (channel: Channel) => ReactNode;
  onDrop: (channel: Channel, target: DropTarget, placement: GridPlacement | undefined) => void;
  onResize: (channelId: string, colSpan: number, minHeight: number) => void;
  onMoveCategory: (index: number, direction: -1 | 1) => void;
}

/** The sections of cards, each a grid of nine columns; in edit mode cards drag and resize. */
export function DashboardGrid(props: DashboardGridProps) {
  const { sections, editMode, isOwner, renderCard } = props;
  const posts = useBoardStore((s) => s.posts);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }));
  const layouts = useMemo(
    () => sections.map((section) => layoutChannelGrid(section.channels, posts)),
    [sections, posts],
  );

  const toggle = (key: string) =>
    setCollapsed((set) => {
      const next = new Set(set);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  const find = (id: string) => {
    for (let i = 0; i < sections.length; i += 1) {
      const channel = sections[i]!.channels.find((c) => c.id === id);
      if (channel) return { channel, placement: layouts[i]!.placements.get(id) };
    }
    return undefined;
  };
  const end = (event: DragEndEvent) => {
    const found = find(String(event.active.id));
    const target = event.over?.data.current as DropTarget | undefined;
    if (found && target) props.onDrop(found.channel, target, found.placement);
  };

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={closestCell}
      measuring={MEASURING}
      onDragEnd={end}
    >
      <MeasureOnPress editMode={editMode} />
      {sections.map((section, index) => {
        const layout = layouts[index]!;
        const empty = editMode
          ? findEmptyGridCells(layout.placements.values(), layout.maxRow, 1)
          : [];
        return (
          <CategorySection
            key={section.key}
            category={section.category}
            channels={section.channels}
            collapsed={collapsed.has(section.key)}
            onToggle={() => toggle(section.key)}
            editMode={editMode}
            onMoveUp={index > 0 ? () => props.onMoveCategory(index, -1) : undefined}
            onMoveDown={
              index < sections.length - 1 ? () => props.onMoveCategory(index, 1) : undefined
            }
          >
            <div className="dashboard-grid" data-section={section.key}>
              {section.channels.map((channel) => {
                const p = layout.placements.get(channel.id)!;
                return (
                  <GridCard
                    key={channel.id}
                    channelId={channel.id}
                    channelName={channel.name}
                    row={p.row}
                    col={p.col}
                    colSpan={p.colSpan}
                    rowSpan={p.rowSpan}
                    editMode={editMode}
                    resizable={isOwner}
                    onResize={props.onResize}
                    categoryId={channel.categoryId ?? null}
                  >
                    {renderCard(channel)}
                  </GridCard>
                );
              })}
              {empty.map((cell) => (
                <GridDropCell
                  key={`${cell.row}-${cell.col}`}
                  sectionKey={section.key}
                  row={cell.row}
                  col={cell.col}
                />
              ))}
            </div>
          </CategorySection>
        );
      })}
      <DragPreview sections={sections} renderCard={renderCard} />
    </DndContext>
  );
}

/**
 * The copy of the dragged card that follows the pointer. It reads the drag on its own, so that a
 * drag's start and end redraw this copy and not every card of the grid.
 */
function DragPreview(props: Pick<DashboardGridProps, 'sections' | 'renderCard'>) {
  const { sections, renderCard } = props;
  const { active } = useDndContext();
  const id = active ? String(active.id) : null;
  const channel = useMemo(() => {
    if (id === null) return null;
    for (const section of sections) {
      const found = section.channels.find((c) => c.id === id);
      if (found) return found;
    }
    return null;
  }, [sections, id]);
  const card = useMemo(
    () => channel && <div className="grid-card grid-card--overlay">{renderCard(channel)}</div>,
    [channel, renderCard],
  );
  return <DragOverlay dropAnimation={DROP_ANIMATION}>{card}</DragOverlay>;
}

/** Whether a card's node is no longer where it was measured. */
function moved(container: DroppableContainer, measured: ReturnType<typeof useDndContext>) {
  const node = container.node.current;
  if (!node || !String(container.id).startsWith('card-')) return false;
  const rect = measured.droppableRects.get(container.id);
  if (!rect) return true;
  const now = node.getBoundingClientRect();
  return (
    Math.abs(now.left - rect.left) > 0.5 ||
    Math.abs(now.top - rect.top) > 0.5 ||
    Math.abs(now.width - rect.width) > 0.5 ||
    Math.abs(now.height - rect.height) > 0.5
  );
}

/**
 * When a card is pressed in edit mode, measures the drop targets again if any card is not where
 * it was measured (the window was resized, sections moved): cells sit on their grid's lines, so
 * the cards show every grid that moved.
 */
function MeasureOnPress({ editMode }: { editMode: boolean }) {
  const dnd = useDndContext();
  const latest = useRef(dnd);
  useEffect(() => {
    latest.current = dnd;
  });
  useEffect(() => {
    if (!editMode) return;
    const press = (event: PointerEvent) => {
      const target = event.target instanceof Element ? event.target : null;
      if (!target?.closest('.grid-card[data-editing]') || target.closest('[data-handle]')) return;
      const context = latest.current;
      const enabled = context.droppableContainers.getEnabled();
      const card = target.closest<HTMLElement>('.grid-card')?.dataset.channelId;
      if (enabled.some((container) => moved(container, context)))
        context.measureDroppableContainers(enabled.map((container) => container.id));
      // Otherwise the pressed card alone: that settles the measuring left pending after the last
      // full one, which would else measure every target again as the drag starts.
      else if (card) context.measureDroppableContainers([`card-${card}`]);
    };
    window.addEventListener('pointerdown', press, true);
    return () => window.removeEventListener('pointerdown', press, true);
  }, [editMode]);
  return null;
}
