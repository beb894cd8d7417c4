import { useDraggable } from '@dnd-kit/core';
import { memo, type ReactNode } from 'react';
import { useIsOverCard } from './overCard';
import { useCardResize } from './useCardResize';

export interface GridCardProps {
  channelId: string;
  channelName: string;
  row: number;
  col: number;
  colSpan: number;
  rowSpan: number;
  editMode: boolean;
  resizable: boolean;
  onResize: (channelId: string, colSpan: number, minHeight: number) => void;
  categoryId: string | null;
  children: ReactNode;
}

/**
 * One card's cell of the grid; in edit mode it is dragged, dropped onto and resized. It is no
 * drop target of its own: its section's grid finds it by the grid's lines, so a drag measures no
 * card and a change of target redraws only the card that gains or loses the mark.
 */
export const GridCard = memo(function GridCard(props: GridCardProps) {
  const { channelId, row, col, editMode, resizable, onResize, children } = props;
  const drag = useDraggable({ id: channelId, disabled: !editMode, data: { row, col } });
  const over = useIsOverCard(channelId);
  const resize = useCardResize({ colSpan: props.colSpan, rowSpan: props.rowSpan }, (span, h) =>
    onResize(channelId, span, h),
  );
  const { colSpan, rowSpan } = resize.spans;
  const hovered = editMode && over && !drag.isDragging;

  return (
    <div
      ref={drag.setNodeRef}
      className="grid-card"
      data-channel-id={channelId}
      data-editing={editMode || undefined}
      data-dragging={drag.isDragging || undefined}
      style={{ gridRow: `${row} / span ${rowSpan}`, gridColumn: `${col} / span ${colSpan}` }}
      aria-label={props.channelName}
      {...(editMode ? { ...drag.listeners, ...drag.attributes } : { role: 'group' })}
    >
      {children}
      {hovered && <div className="grid-card__drop-label">TAŞI</div>}
      {editMode && resizable && (
        <>
          <span
            className="grid-card__handle grid-card__handle--bottom"
            data-handle="bottom"
            onPointerDown={(e) => e.stopPropagation()}
            onMouseDown={(e) => resize.start('bottom', e)}
          />
          <span
            className="grid-card__handle grid-card__handle--right"
            data-handle="right"
            onPointerDown={(e) => e.stopPropagation()}
            onMouseDown={(e) => resize.start('right', e)}
          />
          <span
            className="grid-card__handle grid-card__handle--corner"
            data-handle="corner"
            onPointerDown={(e) => e.stopPropagation()}
            onMouseDown={(e) => resize.start('corner', e)}
          />
        </>
      )}
    </div>
  );
});
