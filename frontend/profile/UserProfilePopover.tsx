import { useEffect, useRef } from 'react';
import { createPortal } from 'react-dom';
import { Placeholder } from '../shell/ui/Placeholder';

export interface UserProfilePopoverProps {
  userId: string;
  x: number;
  y: number;
  onClose: () => void;
}

/** Stands in for the profile popover at the pointer; a press outside or Escape closes it. */
export function UserProfilePopover({ userId, x, y, onClose }: UserProfilePopoverProps) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const onPointer = (e: MouseEvent) => {
      if (!ref.current?.contains(e.target as Node)) onClose();
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') onClose();
    };
    document.addEventListener('mousedown', onPointer, true);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPointer, true);
      document.removeEventListener('keydown', onKey);
    };
  }, [onClose]);
  return createPortal(
    <div
      ref={ref}
      className="popover"
      role="dialog"
      aria-label="UserProfilePopover"
      data-user-id={userId}
      style={{ position: 'fixed', left: x, top: y, zIndex: 9998, width: 300 }}
    >
      <Placeholder name="UserProfilePopover" />
    </div>,
    document.body,
  );
}
