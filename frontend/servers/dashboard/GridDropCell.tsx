import { useDroppable } from '@dnd-kit/core';
import type { DropTarget } from './layoutEdits';

export interface GridDropCellProps {
  sectionKey: string;
  row: number;
  col: number;
}

/** An empty cell of the grid in edit mode: a place to drop a card. */
export function GridDropCell({ sectionKey, row, col }: GridDropCellProps) {
  const target: DropTarget = { kind: 'cell', row, col, sectionKey };
  const { setNodeRef, isOver } = useDroppable({
    id: `cell-${sectionKey}-${row}-${col}`,
    data: target,
  });
  return (
    <div
      ref={setNodeRef}
      className="grid-drop-cell"
      data-over={isOver || undefined}
      data-cell={`${row}-${col}`}
      style={{ gridRow: `${row}`, gridColumn: `${col}` }}
    />
  );
}
