import { memo } from 'react';

export interface GridDropCellProps {
  row: number;
  col: number;
  over?: boolean;
}

/**
 * An empty cell of the grid in edit mode: a place to drop a card. The cells are not drop
 * targets of their own; their section's grid is, and finds the cell by the grid's lines. A
 * redraw of the grid (after a drop, say) leaves its thousands of cells as they are.
 */
export const GridDropCell = memo(function GridDropCell({
  row,
  col,
  over = false,
}: GridDropCellProps) {
  return (
    <div
      className="grid-drop-cell"
      data-over={over || undefined}
      data-cell={`${row}-${col}`}
      // One row and one column, said in full: the marked copy is laid out of the grid's flow,
      // where a start line alone would stretch it to the grid's end.
      style={{ gridRow: `${row} / span 1`, gridColumn: `${col} / span 1` }}
    />
  );
});
