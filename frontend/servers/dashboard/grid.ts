import type { BoardPost } from '../boards/types';
import type { Channel } from '../types';

export const GRID_COLUMNS = 9;
export const GRID_ROW_HEIGHT = 80;
export const GRID_GAP = 16;
export const DEFAULT_CARD_HEIGHT = 160;
export const DEFAULT_COL_SPAN = 3;
/** The tallest a card may be resized to, in rows. */
export const MAX_ROW_SPAN = 6;
/** The tallest card in pixels. */
export const MAX_CARD_HEIGHT = MAX_ROW_SPAN * GRID_ROW_HEIGHT;
/** The lowest row a card may be fixed to. */
export const MAX_GRID_ROW = 500;

export interface GridPlacement {
  row: number;
  col: number;
  colSpan: number;
  rowSpan: number;
  height: number;
}

export interface GridLayout {
  placements: Map<string, GridPlacement>;
  /** The last row any card covers; 0 without cards. */
  maxRow: number;
}

export interface GridCell {
  row: number;
  col: number;
}

type GridChannel = Pick<Channel, 'id' | 'type' | 'gridRow' | 'gridCol' | 'colSpan' | 'minHeight'>;

const BOARD_BASE = 132;

function jsonLength(content: string | undefined): number | null {
  try {
    const value: unknown = JSON.parse(content || '[]');
    return Array.isArray(value) ? value.length : 0;
  } catch {
    return null;
  }
}

/** The height a board card needs for its first post. */
export function estimateBoardCardHeight(posts: readonly BoardPost[] | undefined): number {
  const first = posts?.[0];
  if (!first) return DEFAULT_CARD_HEIGHT;
  if (first.type === 'POLL') {
    const options = jsonLength(first.content);
    return options === null ? 240 : Math.max(200, BOARD_BASE + 30 * options + 18);
  }
  if (first.type === 'CHECKLIST') {
    const items = jsonLength(first.content);
    if (items === null) return 240;
    return Math.max(200, BOARD_BASE + 22 + 22 * Math.min(items, 4) + (items > 4 ? 16 : 0));
  }
  return first.type === 'IMAGE' ? 280 : 200;
}

const isFiniteNumber = (value: unknown): value is number =>
  typeof value === 'number' && Number.isFinite(value);
const clamp = (value: number, min: number, max: number) => Math.max(min, Math.min(max, value));

/** The column span of a card, 1-9 (3 when unset or not a number). */
export const spanOf = (channel: Pick<Channel, 'colSpan'>): number =>
  clamp(isFiniteNumber(channel.colSpan) ? channel.colSpan : DEFAULT_COL_SPAN, 1, GRID_COLUMNS);

/** The card's height in pixels: its own height, a board's estimate, else the default. */
export function cardHeight(
  channel: GridChannel,
  postsByChannel: Readonly<Record<string, readonly BoardPost[] | undefined>>,
): number {
  const { minHeight } = channel;
  if (isFiniteNumber(minHeight) && minHeight > 0) return Math.min(minHeight, MAX_CARD_HEIGHT);
  if (channel.type === 'BOARD') return estimateBoardCardHeight(postsByChannel[channel.id]);
  return DEFAULT_CARD_HEIGHT;
}

export const rowSpanOf = (height: number): number =>
  Math.max(1, Math.ceil(height / GRID_ROW_HEIGHT));

/** Covered columns per row: bit c - 1 of a row's mask stands for column c. */
type RowMasks = Map<number, number>;

/** Marks the cells of the grid's whole-numbered rows and columns 1-9 that the card covers. */
function cover(rows: RowMasks, p: GridPlacement): void {
  if (!Number.isInteger(p.row) || !Number.isInteger(p.col)) return;
  const first = Math.max(1, p.col);
  const last = Math.min(GRID_COLUMNS, p.col + Math.ceil(p.colSpan) - 1);
  if (last < first) return;
  const bits = ((1 << (last - first + 1)) - 1) << (first - 1);
  for (let r = p.row; r < p.row + p.rowSpan; r += 1) rows.set(r, (rows.get(r) ?? 0) | bits);
}

/**
 * The first cell from `from` on, rows top down and columns left to right, where a card of the
 * spans covers nothing already covered.
 */
function firstFree(rows: RowMasks, from: GridCell, colSpan: number, rowSpan: number): GridCell {
  const width = Math.ceil(colSpan);
  const bits = (1 << width) - 1;
  for (let row = from.row, col = from.col; ; row += 1, col = 1) {
    let covered = 0;
    for (let r = row; r < row + rowSpan; r += 1) covered |= rows.get(r) ?? 0;
    for (; col <= GRID_COLUMNS - width + 1; col += 1)
      if ((covered & (bits << (col - 1))) === 0) return { row, col };
  }
}

/**
 * Places one section's cards: cards with a stored cell first, where they are stored (they may
 * overlap each other), then the others in the given order, each at the first free cell scanning
 * rows top down and columns left to right.
 */
export function layoutChannelGrid(
  channels: readonly GridChannel[],
  postsByChannel: Readonly<Record<string, readonly BoardPost[] | undefined>> = {},
): GridLayout {
  const placements = new Map<string, GridPlacement>();
  const rows: RowMasks = new Map();
  // Cells only ever fill up, so a card's search resumes where the last one of its size ended.
  const resumeAt = new Map<string, GridCell>();
  const measure = (channel: GridChannel) => {
    const height = cardHeight(channel, postsByChannel);
    return { colSpan: spanOf(channel), rowSpan: rowSpanOf(height), height };
  };
  // A stored cell that is not a number places the card automatically; one far away is drawn at
  // the grid's last row or column.
  const fixed = (c: GridChannel) => isFiniteNumber(c.gridRow) && isFiniteNumber(c.gridCol);
  for (const channel of channels) {
    if (!fixed(channel)) continue;
    const placement = {
      row: clamp(channel.gridRow!, 1, MAX_GRID_ROW),
      col: clamp(channel.gridCol!, 1, GRID_COLUMNS),
      ...measure(channel),
    };
    placements.set(channel.id, placement);
    cover(rows, placement);
  }
  for (const channel of channels) {
    if (fixed(channel)) continue;
    const size = measure(channel);
    const sizeKey = `${Math.ceil(size.colSpan)}x${size.rowSpan}`;
    const cell = firstFree(
      rows,
      resumeAt.get(sizeKey) ?? { row: 1, col: 1 },
      size.colSpan,
      size.rowSpan,
    );
    resumeAt.set(sizeKey, cell);
    const placement = { ...cell, ...size };
    placements.set(channel.id, placement);
    cover(rows, placement);
  }
  let maxRow = 0;
  for (const p of placements.values()) maxRow = Math.max(maxRow, p.row + p.rowSpan - 1);
  return { placements, maxRow };
}

/** Every cell of rows 1 to maxRow + extraRows that no card covers, row by row. */
export function findEmptyGridCells(
  placements: Iterable<GridPlacement>,
  maxRow: number,
  extraRows: number,
): GridCell[] {
  const rows: RowMasks = new Map();
  for (const p of placements) cover(rows, p);
  const cells: GridCell[] = [];
  for (let row = 1; row <= maxRow + extraRows; row += 1) {
    const covered = rows.get(row) ?? 0;
    for (let col = 1; col <= GRID_COLUMNS; col += 1)
      if ((covered & (1 << (col - 1))) === 0) cells.push({ row, col });
  }
  return cells;
}

/** The column a card of the span lands in when dropped at a column: never past the last one. */
export const dropColumn = (col: number, colSpan: number): number =>
  Math.min(col, Math.max(1, GRID_COLUMNS - colSpan + 1));

export interface ResizeStart {
  width: number;
  height: number;
  /** The grid's width in pixels. */
  gridWidth: number;
}

export type ResizeEdge = 'bottom' | 'right' | 'corner';

/** The spans a resize drag gives: whole rows of 80 + 16 px, whole columns of the grid. */
export function resizeSpans(
  edge: ResizeEdge,
  start: ResizeStart & { colSpan: number; rowSpan: number },
  dx: number,
  dy: number,
): { colSpan: number; rowSpan: number } {
  let { colSpan, rowSpan } = start;
  if (edge !== 'right') {
    const rows = Math.round((start.height + dy + GRID_GAP) / (GRID_ROW_HEIGHT + GRID_GAP));
    rowSpan = Math.max(1, Math.min(MAX_ROW_SPAN, rows));
  }
  if (edge !== 'bottom') {
    const columnWidth = (start.gridWidth - GRID_GAP * (GRID_COLUMNS - 1)) / GRID_COLUMNS;
    const cols = Math.round((start.width + dx + GRID_GAP) / (columnWidth + GRID_GAP));
    colSpan = Math.max(1, Math.min(GRID_COLUMNS, cols));
  }
  return { colSpan, rowSpan };
}

/** The stored height of a card of the row span. */
export const heightOfRows = (rowSpan: number): number => rowSpan * GRID_ROW_HEIGHT;
