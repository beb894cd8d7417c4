import {
  closestCenter,
  type ClientRect,
  type Collision,
  type CollisionDetection,
  type UniqueIdentifier,
} from '@dnd-kit/core';
import { GRID_COLUMNS, GRID_GAP, GRID_ROW_HEIGHT } from './grid';
import type { DropTarget } from './layoutEdits';

type RectMap = Parameters<CollisionDetection>[0]['droppableRects'];

interface Snapshot {
  /** One rect's place when the copy was made: how far the scroller moved since shows on it. */
  probe: { id: UniqueIdentifier; left: number; top: number };
  plain: RectMap;
  shifted: { dx: number; dy: number; rects: RectMap } | null;
}

const snapshots = new WeakMap<RectMap, Snapshot>();

function snapshotOf(rects: RectMap): Snapshot | null {
  const known = snapshots.get(rects);
  if (known) return known;
  let probe: Snapshot['probe'] | null = null;
  const plain: RectMap = new Map();
  for (const [id, r] of rects) {
    const { left, top, width, height } = r;
    plain.set(id, { left, top, width, height, right: left + width, bottom: top + height });
    probe ??= { id, left, top };
  }
  if (!probe) return null;
  const snapshot: Snapshot = { probe, plain, shifted: null };
  snapshots.set(rects, snapshot);
  return snapshot;
}

/** A card of a section's grid, where it was placed when the drag began. */
export interface GridCardSpot {
  channelId: string;
  row: number;
  col: number;
  colSpan: number;
  rowSpan: number;
}

/**
 * A section's grid as one drop target: neither its cards nor its empty cells are measured one
 * by one (a large dashboard has hundreds of cards and thousands of cells); both are placed on
 * the grid's measured box by the grid's lines.
 */
export interface GridDropData {
  kind: 'grid';
  sectionKey: string;
  cells: ReadonlyArray<{ row: number; col: number }>;
  cards: ReadonlyArray<GridCardSpot>;
}

// A container made by hand may carry no data at all.
const dataOf = (container: { data?: { current?: unknown } }): unknown => container.data?.current;

const isGrid = (data: unknown): data is GridDropData =>
  !!data && (data as { kind?: unknown }).kind === 'grid';

/** The box of one cell of a grid whose box is `grid`: nine equal columns, rows of 80 px. */
export function cellRect(grid: ClientRect, row: number, col: number): ClientRect {
  const width = (grid.width - GRID_GAP * (GRID_COLUMNS - 1)) / GRID_COLUMNS;
  const left = grid.left + (col - 1) * (width + GRID_GAP);
  const top = grid.top + (row - 1) * (GRID_ROW_HEIGHT + GRID_GAP);
  return {
    left,
    top,
    width,
    height: GRID_ROW_HEIGHT,
    right: left + width,
    bottom: top + GRID_ROW_HEIGHT,
  };
}

/** The box of a card placed on a grid whose box is `grid`; it never reaches past column 9. */
export function cardRect(grid: ClientRect, spot: GridCardSpot): ClientRect {
  const first = cellRect(grid, spot.row, spot.col);
  const last = cellRect(
    grid,
    spot.row + Math.max(1, spot.rowSpan) - 1,
    Math.min(GRID_COLUMNS, spot.col + Math.max(1, spot.colSpan) - 1),
  );
  return {
    left: first.left,
    top: first.top,
    width: last.right - first.left,
    height: last.bottom - first.top,
    right: last.right,
    bottom: last.bottom,
  };
}

const lastRows = new WeakMap<GridDropData, number>();

/** The grid's box, made taller where its cells or cards reach below it. */
function cellsBox(grid: ClientRect, data: GridDropData): ClientRect {
  let last = lastRows.get(data);
  if (last === undefined) {
    last = data.cells.reduce((most, cell) => Math.max(most, cell.row), 1);
    for (const spot of data.cards ?? [])
      last = Math.max(last, spot.row + Math.max(1, spot.rowSpan) - 1);
    lastRows.set(data, last);
  }
  const bottom = Math.max(grid.bottom, cellRect(grid, last, 1).bottom);
  return { ...grid, bottom, height: bottom - grid.top };
}

/** How far the point is from the box: 0 inside it. */
const gapTo = (box: ClientRect, x: number, y: number): number =>
  Math.hypot(Math.max(box.left - x, 0, x - box.right), Math.max(box.top - y, 0, y - box.bottom));

/** What a drop on this collision means: a card, or an empty cell of a section. */
export const dropTargetOf = (collision: Collision | undefined): DropTarget | undefined =>
  collision?.data?.target as DropTarget | undefined;

/**
 * The droppable whose centre is closest to the dragged card's, as `closestCenter` finds it, for
 * droppables that all scroll in one container, as a dashboard's cards and cells do. The measured
 * rects read every scroll offset above them on each access, which over hundreds of cards costs
 * more than a frame per pointer move and per auto-scroll step; here each measured set is copied
 * once, and the copy is moved by how far one of its rects moved since. A grid stands for its
 * cards and its empty cells: the closest of them competes with any other droppable.
 */
export const closestCell: CollisionDetection = (args) => {
  const snapshot = snapshotOf(args.droppableRects);
  if (!snapshot) return closestCenter(args);
  const { probe } = snapshot;
  const now = args.droppableRects.get(probe.id)!;
  const dx = now.left - probe.left;
  const dy = now.top - probe.top;
  let rects = snapshot.plain;
  if (dx !== 0 || dy !== 0) {
    if (!snapshot.shifted || snapshot.shifted.dx !== dx || snapshot.shifted.dy !== dy) {
      const shifted: RectMap = new Map();
      for (const [id, r] of snapshot.plain)
        shifted.set(id, {
          ...r,
          left: r.left + dx,
          right: r.right + dx,
          top: r.top + dy,
          bottom: r.bottom + dy,
        });
      snapshot.shifted = { dx, dy, rects: shifted };
    }
    rects = snapshot.shifted.rects;
  }

  const grids = args.droppableContainers.filter((c) => isGrid(dataOf(c)));
  const others = grids.length
    ? args.droppableContainers.filter((c) => !isGrid(dataOf(c)))
    : args.droppableContainers;
  const collisions = closestCenter({ ...args, droppableContainers: others, droppableRects: rects });
  // Looked up by id: searching the list for each of hundreds of collisions took longer than a
  // frame on every pointer move.
  const byId = new Map(others.map((c) => [c.id, c]));
  for (const collision of collisions) {
    const container = byId.get(collision.id);
    collision.data = { ...collision.data, target: container && dataOf(container) };
  }

  const { collisionRect } = args;
  const cx = collisionRect.left + collisionRect.width / 2;
  const cy = collisionRect.top + collisionRect.height / 2;
  let best: Collision | null = null;
  // Every cell and card lies inside its grid's box, so a grid whose box is farther than the
  // closest target found so far holds no closer one: the grids nearest the card are searched
  // first, and most of the thousands of cells are never looked at.
  const nearest = grids
    .map((grid) => ({ grid, box: rects.get(grid.id) }))
    .filter((g): g is { grid: (typeof grids)[number]; box: ClientRect } => !!g.box)
    .map((g) => ({ ...g, gap: gapTo(cellsBox(g.box, dataOf(g.grid) as GridDropData), cx, cy) }))
    .sort((a, b) => a.gap - b.gap);
  for (const { grid, box, gap } of nearest) {
    if (best && (best.data!.value as number) <= gap) break;
    const data = dataOf(grid) as GridDropData;
    // Cards first: a card and a cell at the same distance went to the card, as the cards'
    // droppables were listed before their grid's.
    for (const spot of data.cards ?? []) {
      const card = cardRect(box, spot);
      const value = Math.hypot(card.left + card.width / 2 - cx, card.top + card.height / 2 - cy);
      if (best && (best.data!.value as number) <= value) continue;
      const { channelId, row, col } = spot;
      const target: DropTarget = { kind: 'card', channelId, row, col };
      best = { id: grid.id, data: { droppableContainer: grid, value, target } };
    }
    for (const { row, col } of data.cells) {
      const cell = cellRect(box, row, col);
      const value = Math.hypot(cell.left + cell.width / 2 - cx, cell.top + cell.height / 2 - cy);
      if (best && (best.data!.value as number) <= value) continue;
      const target: DropTarget = { kind: 'cell', row, col, sectionKey: data.sectionKey };
      best = { id: grid.id, data: { droppableContainer: grid, value, target } };
    }
  }
  if (!best) return collisions;
  const at = collisions.findIndex((c) => (c.data!.value as number) > (best.data!.value as number));
  collisions.splice(at < 0 ? collisions.length : at, 0, best);
  return collisions;
};
