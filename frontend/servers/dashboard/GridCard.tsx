import { useDraggable, useDroppable } from '@dnd-kit/core';
import { useCallback, type ReactNode } from 'react';
import type { DropTarget } from './layoutEdits';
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

/** One card's cell of the grid; in edit mode it is dragged, dropped onto and resized. */
export function GridCard(props: GridCardProps) {
  const { channelId, row, col, editMode, resizable, onResize, children } = props;
  const target: DropTarget = { kind: 'card', channelId, row, col };
  const drag = useDraggable({ id: channelId, disabled: !editMode, data: { row, col } });
  const drop = useDroppable({ id: `card-${channelId}`, disabled: !editMode, data: target });
  const resize = useCardResize({ colSpan: props.colSpan, rowSpan: props.rowSpan }, (span, h) =>
    onResize(channelId, span, h),
  );
  const { colSpan, rowSpan } = resize.spans;
  // One ref for both, kept across renders: a new one would detach and attach the node, and with
  // it the droppable's size watch, each time the drag's target changes.
  const { setNodeRef: setDragNode } = drag;
  const { setNodeRef: setDropNode } = drop;
  const setNode = useCallback(
    (node: HTMLElement | null) => {
      setDragNode(node);
      setDropNode(node);
    },
    [setDragNode, setDropNode],
  );
  const hovered = editMode && drop.isOver && !drag.isDragging;

  return (
    <div
      ref={setNode}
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
}
