import { memo, type ReactNode } from 'react';
import { useCardDrag } from './cardDrag';
import { useIsDraggedCard, useIsOverCard } from './overCard';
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
 * card. Nor is it a drag source of its own: its press goes to the dashboard's one source, and it
 * learns that it is dragged or under the dragged card from its own marks, so a drag redraws only
 * the cards whose mark changes.
 */
export const GridCard = memo(function GridCard(props: GridCardProps) {
  const { channelId, row, col, editMode, resizable, onResize, children } = props;
  const drag = useCardDrag();
  const dragging = useIsDraggedCard(channelId);
  const over = useIsOverCard(channelId);
  const resize = useCardResize({ colSpan: props.colSpan, rowSpan: props.rowSpan }, (span, h) =>
    onResize(channelId, span, h),
  );
  const { colSpan, rowSpan } = resize.spans;
  const hovered = editMode && over && !dragging;
  const draggable = editMode && drag;

  return (
    <div
      className="grid-card"
      data-channel-id={channelId}
      data-editing={editMode || undefined}
      data-dragging={dragging || undefined}
      style={{ gridRow: `${row} / span ${rowSpan}`, gridColumn: `${col} / span ${colSpan}` }}
      aria-label={props.channelName}
      {...(draggable
        ? {
            role: 'button',
            tabIndex: 0,
            'aria-disabled': false,
            'aria-pressed': dragging || undefined,
            'aria-roledescription': 'draggable',
            'aria-describedby': draggable.describedBy,
            onPointerDown: draggable.press,
          }
        : { role: 'group' })}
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
