import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import './ui.css';

export type TooltipPosition = 'top' | 'bottom' | 'left' | 'right';

export interface TooltipProps {
  content?: ReactNode;
  children: ReactNode;
  position?: TooltipPosition;
  delay?: number;
}

const GAP = 8;
const EDGE = 4;

function place(
  anchor: DOMRect,
  tip: DOMRect,
  position: TooltipPosition,
): { left: number; top: number } {
  let left: number;
  let top: number;
  switch (position) {
    case 'bottom':
      left = anchor.left + anchor.width / 2 - tip.width / 2;
      top = anchor.bottom + GAP;
      break;
    case 'left':
      left = anchor.left - GAP - tip.width;
      top = anchor.top + anchor.height / 2 - tip.height / 2;
      break;
    case 'right':
      left = anchor.right + GAP;
      top = anchor.top + anchor.height / 2 - tip.height / 2;
      break;
    default:
      left = anchor.left + anchor.width / 2 - tip.width / 2;
      top = anchor.top - GAP - tip.height;
  }
  const maxLeft = window.innerWidth - tip.width - EDGE;
  const maxTop = window.innerHeight - tip.height - EDGE;
  return {
    left: Math.max(EDGE, Math.min(left, maxLeft)),
    top: Math.max(EDGE, Math.min(top, maxTop)),
  };
}

export function Tooltip({ content, children, position = 'top', delay = 300 }: TooltipProps) {
  const anchorRef = useRef<HTMLSpanElement>(null);
  const tipRef = useRef<HTMLDivElement>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  // A press on the child (which may open a popup or a menu there) puts the tip away until the
  // pointer has left the child: it never stands over what the press opened.
  const pressed = useRef(false);
  const [visible, setVisible] = useState(false);
  const [coords, setCoords] = useState<{ left: number; top: number } | null>(null);

  useLayoutEffect(() => {
    if (!visible || !anchorRef.current || !tipRef.current) return;
    setCoords(
      place(
        anchorRef.current.getBoundingClientRect(),
        tipRef.current.getBoundingClientRect(),
        position,
      ),
    );
  }, [visible, position, content]);

  useLayoutEffect(() => () => clearTimeout(timer.current), []);

  if (content === undefined || content === null || content === '') return <>{children}</>;

  const show = () => {
    clearTimeout(timer.current);
    if (pressed.current) return;
    timer.current = setTimeout(() => setVisible(true), delay);
  };
  const hide = () => {
    clearTimeout(timer.current);
    setVisible(false);
    setCoords(null);
  };
  const leave = () => {
    pressed.current = false;
    hide();
  };
  const press = () => {
    pressed.current = true;
    hide();
  };

  return (
    <>
      <span
        ref={anchorRef}
        className="tooltip-anchor"
        onMouseEnter={show}
        onMouseLeave={leave}
        onMouseDown={press}
        onContextMenu={press}
      >
        {children}
      </span>
      {visible &&
        createPortal(
          <div
            ref={tipRef}
            role="tooltip"
            className="tooltip"
            style={
              coords
                ? { left: coords.left, top: coords.top }
                : { left: 0, top: 0, visibility: 'hidden' }
            }
          >
            {content}
          </div>,
          document.body,
        )}
    </>
  );
}
