import {
  DndContext,
  DragOverlay,
  MeasuringStrategy,
  PointerSensor,
  useDndMonitor,
  useDroppable,
  type DragOverEvent,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragMoveEvent,
} from '@dnd-kit/core';
import {
  memo,
  useId,
  useLayoutEffect,
  useMemo,
  useState,
  useSyncExternalStore,
  type ReactNode,
} from 'react';
import { useBoardStore } from '../boards/useBoardStore';
import type { Channel } from '../types';
import { CategorySection } from './CategorySection';
import { closestCell, dropTargetOf, type GridCardSpot, type GridDropData } from './closestCell';
import { findEmptyGridCells, layoutChannelGrid, type GridPlacement } from './grid';
import { GridCard } from './GridCard';
import { CardDragContext, CardDragSource, createCardDragLink } from './cardDrag';
import { dragAnnouncements } from './dragAnnouncements';
import { createGridNodes, type GridNodes } from './gridNodes';
import {
  DraggedCardContext,
  OverCardContext,
  OverCellContext,
  createCardMark,
  createCellMark,
  useMarked,
  useOverCell,
  type CardMark,
  type Mark,
  type MarkedCell,
} from './overCard';
import { GridDropCell } from './GridDropCell';
import type { DropTarget } from './layoutEdits';
import type { DashboardSection } from './sections';

const DROP_ANIMATION = { duration: 250, easing: 'cubic-bezier(0.18, 0.67, 0.6, 1.22)' };
// The drop targets (one grid per section, never its cards or empty cells one by one) are
// measured once as a drag starts, and not after the drop: a drag changes no layout, and the
// measured places follow the scroll.
const MEASURING = { droppable: { strategy: MeasuringStrategy.WhileDragging } };

export interface DashboardGridProps {
  sections: DashboardSection[];
  editMode: boolean;
  isOwner: boolean;
  renderCard: (channel: Channel) => ReactNode;
  onDrop: (channel: Channel, target: DropTarget, placement: GridPlacement | undefined) => void;
  onResize: (channelId: string, colSpan: number, minHeight: number) => void;
  onMoveCategory: (index: number, direction: -1 | 1) => void;
}

/**
 * The sections of cards, each a grid of nine columns; in edit mode cards drag and resize.
 *
 * The drag's own parts (its one drag source, a drop target per grid, the watch on the targets,
 * the dragged copy) draw nothing of the grids and sit beside them, not around them: the drag's
 * shared state changes on every pointer move, and each change would have React go over the
 * thousands of cards and cells below it. The grids learn what changed from small marks instead.
 */
export function DashboardGrid(props: DashboardGridProps) {
  const { sections, editMode, isOwner, renderCard } = props;
  const posts = useBoardStore((s) => s.posts);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const [overCard] = useState(createCardMark);
  const [overCell] = useState(createCellMark);
  const [dragged] = useState(createCardMark);
  // The card the last press landed on: a drag, once the pointer has moved far enough, drags it.
  const [pressed] = useState(createCardMark);
  const [gridNodes] = useState(createGridNodes);
  // The drag's instructions for the screen reader carry this id, which each card points to.
  const instructions = `dashboard-drag-${useId()}`;
  const [link] = useState(() => createCardDragLink(instructions));
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }));
  const layouts = useMemo(
    () =>
      sections.map((section) => {
        const layout = layoutChannelGrid(section.channels, posts);
        // Made again only when the layout changes: new lists would redraw the thousands of
        // empty cells on every redraw of the dashboard.
        const empty = editMode
          ? findEmptyGridCells(layout.placements.values(), layout.maxRow, 1)
          : [];
        return { ...layout, empty, spots: cardSpots(section.channels, layout.placements) };
      }),
    [sections, posts, editMode],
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
    const id = dragged.get();
    dragged.set(null);
    const found = id === null ? undefined : find(id);
    const target = event.over ? dropTargetOf(event.collisions?.[0]) : undefined;
    if (found && target) props.onDrop(found.channel, target, found.placement);
  };
  const announcements = useMemo(
    () => dragAnnouncements(pressed.get, sections),
    [pressed, sections],
  );

  return (
    <>
      <DndContext
        id={instructions}
        sensors={sensors}
        collisionDetection={closestCell}
        measuring={MEASURING}
        accessibility={{ announcements }}
        onDragStart={() => dragged.set(pressed.get())}
        onDragEnd={end}
        onDragCancel={() => dragged.set(null)}
      >
        <TargetWatch overCard={overCard} overCell={overCell} dragged={dragged} />
        <CardDragSource link={link} disabled={!editMode} onPress={pressed.set} />
        {sections.map((section, index) => (
          <GridTarget
            key={section.key}
            nodes={gridNodes}
            sectionKey={section.key}
            cells={layouts[index]!.empty}
            cards={layouts[index]!.spots}
            editMode={editMode}
          />
        ))}
        <DragPreview sections={sections} renderCard={renderCard} dragged={dragged} />
      </DndContext>
      <CardDragContext.Provider value={link}>
        <DraggedCardContext.Provider value={dragged}>
          <OverCardContext.Provider value={overCard}>
            <OverCellContext.Provider value={overCell}>
              {sections.map((section, index) => {
                const layout = layouts[index]!;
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
                    <SectionGrid
                      nodes={gridNodes}
                      sectionKey={section.key}
                      cells={layout.empty}
                      editMode={editMode}
                    >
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
                            <CardBody channel={channel} renderCard={renderCard} />
                          </GridCard>
                        );
                      })}
                    </SectionGrid>
                  </CategorySection>
                );
              })}
            </OverCellContext.Provider>
          </OverCardContext.Provider>
        </DraggedCardContext.Provider>
      </CardDragContext.Provider>
    </>
  );
}

/**
 * The copy of the dragged card that follows the pointer. It follows the dragged card's mark on
 * its own, so that a drag's start and end redraw this copy and not every card of the grid.
 */
function DragPreview(
  props: Pick<DashboardGridProps, 'sections' | 'renderCard'> & { dragged: CardMark },
) {
  const { sections, renderCard } = props;
  const id = useMarked(props.dragged);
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
  return (
    <DragOverlay className="grid-card-drag" dropAnimation={DROP_ANIMATION}>
      {card}
    </DragOverlay>
  );
}

/**
 * A card's content, drawn again only when its channel or the way cards are drawn changes: a drop
 * changes one or two channels of hundreds.
 */
const CardBody = memo(function CardBody(props: {
  channel: Channel;
  renderCard: DashboardGridProps['renderCard'];
}) {
  return props.renderCard(props.channel);
});

/** The cards of a section where they are placed, for the collision search. */
function cardSpots(
  channels: readonly Channel[],
  placements: ReadonlyMap<string, GridPlacement>,
): GridCardSpot[] {
  const spots: GridCardSpot[] = [];
  for (const channel of channels) {
    const p = placements.get(channel.id);
    if (p)
      spots.push({
        channelId: channel.id,
        row: p.row,
        col: p.col,
        colSpan: p.colSpan,
        rowSpan: p.rowSpan,
      });
  }
  return spots;
}

/**
 * Tells the card and the empty cell under the dragged card, so that only what gains a mark and
 * what loses it redraws. The dragged card over its own place shows no mark, so it is not marked.
 */
function TargetWatch(props: { overCard: CardMark; overCell: Mark<MarkedCell>; dragged: CardMark }) {
  const { overCard, overCell, dragged } = props;
  const follow = (event: DragMoveEvent | DragOverEvent) => {
    const target = event.over ? dropTargetOf(event.collisions?.[0]) : undefined;
    const card = target?.kind === 'card' ? target.channelId : null;
    overCard.set(card === dragged.get() ? null : card);
    overCell.set(target?.kind === 'cell' ? target : null);
  };
  const clear = () => {
    overCard.set(null);
    overCell.set(null);
  };
  useDndMonitor({ onDragMove: follow, onDragOver: follow, onDragEnd: clear, onDragCancel: clear });
  return null;
}

interface GridTargetProps {
  nodes: GridNodes;
  sectionKey: string;
  cells: GridDropData['cells'];
  cards: GridDropData['cards'];
  editMode: boolean;
}

/**
 * A section's grid as the one drop target for its cards and empty cells; it draws nothing and
 * takes the grid's element from the grid itself.
 */
function GridTarget({ nodes, sectionKey, cells, cards, editMode }: GridTargetProps) {
  const data = useMemo<GridDropData>(
    () => ({ kind: 'grid', sectionKey, cells, cards }),
    [sectionKey, cells, cards],
  );
  const { setNodeRef } = useDroppable({ id: `grid-${sectionKey}`, disabled: !editMode, data });
  const node = useSyncExternalStore(nodes.subscribe, () => nodes.get(sectionKey));
  useLayoutEffect(() => setNodeRef(node), [node, setNodeRef]);
  return null;
}

interface SectionGridProps {
  nodes: GridNodes;
  sectionKey: string;
  cells: GridDropData['cells'];
  editMode: boolean;
  children: ReactNode;
}

/**
 * A section's grid: its cards, and in edit mode its empty cells. The cell under the dragged card
 * is marked by a copy laid over it, so a move redraws that copy alone and not the thousands of
 * cells.
 */
function SectionGrid({ nodes, sectionKey, cells, editMode, children }: SectionGridProps) {
  const drawn = useMemo(
    () => cells.map((cell) => <GridDropCell key={`${cell.row}-${cell.col}`} {...cell} />),
    [cells],
  );
  return (
    <div ref={nodes.ref(sectionKey)} className="dashboard-grid" data-section={sectionKey}>
      {children}
      {drawn}
      {editMode && <OverCell sectionKey={sectionKey} />}
    </div>
  );
}

/** The mark on the empty cell of this section that the dragged card would drop on. */
function OverCell({ sectionKey }: { sectionKey: string }) {
  const cell = useOverCell(sectionKey);
  return cell && <GridDropCell row={cell.row} col={cell.col} over />;
}
