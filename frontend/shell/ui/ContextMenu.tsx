import clsx from 'clsx';
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import {
  clampMenuPosition,
  hasChoosableItems,
  MENU_MIN_WIDTH,
  visibleMenuItems,
  type MenuItem,
} from './contextMenuItems';
import { useEscapeLayer } from './useEscapeLayer';
import './ui.css';

export type { MenuItem } from './contextMenuItems';

export interface ContextMenuProps {
  x: number;
  y: number;
  items: MenuItem[];
  onClose: () => void;
  /** Drawn above the items (a title, controls of its own). */
  header?: ReactNode;
  children?: ReactNode;
}

const SUBMENU_CLOSE_DELAY = 300;

export function ContextMenu({ x, y, items, onClose, header, children }: ContextMenuProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ x: number; y: number } | null>(null);
  const show = hasChoosableItems(items) || header !== undefined;

  useLayoutEffect(() => {
    if (!ref.current) return;
    const rect = ref.current.getBoundingClientRect();
    setPosition(
      clampMenuPosition(x, y, rect.width, rect.height, {
        width: window.innerWidth,
        height: window.innerHeight,
      }),
    );
  }, [x, y, items]);

  useEscapeLayer(onClose, show);
  useEffect(() => {
    if (!show) return;
    const onPointer = (e: MouseEvent) => {
      if (!ref.current?.contains(e.target as Node)) onClose();
    };
    const onContextMenu = (e: MouseEvent) => e.preventDefault();
    document.addEventListener('mousedown', onPointer, true);
    document.addEventListener('contextmenu', onContextMenu, true);
    return () => {
      document.removeEventListener('mousedown', onPointer, true);
      document.removeEventListener('contextmenu', onContextMenu, true);
    };
  }, [show, onClose]);

  if (!show) return null;
  const at = position ?? { x, y };
  return createPortal(
    <div
      ref={ref}
      role="menu"
      className="context-menu"
      style={{ left: at.x, top: at.y, visibility: position ? undefined : 'hidden' }}
    >
      {header}
      <MenuList items={items} onClose={onClose} menuLeft={at.x} />
      {children}
    </div>,
    document.body,
  );
}

function MenuList({
  items,
  onClose,
  menuLeft,
}: {
  items: MenuItem[];
  onClose: () => void;
  menuLeft: number;
}) {
  return (
    <>
      {visibleMenuItems(items).map((item, index) =>
        item.label === undefined ? (
          <div key={index} role="separator" className="context-menu__separator" />
        ) : (
          <MenuEntry key={index} item={item} onClose={onClose} menuLeft={menuLeft} />
        ),
      )}
    </>
  );
}

function MenuEntry({
  item,
  onClose,
  menuLeft,
}: {
  item: MenuItem;
  onClose: () => void;
  menuLeft: number;
}) {
  const [open, setOpen] = useState(false);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const hasSubmenu = !!item.submenu && hasChoosableItems(item.submenu);

  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const enter = () => {
    clearTimeout(closeTimer.current);
    if (hasSubmenu) setOpen(true);
  };
  const leave = () => {
    clearTimeout(closeTimer.current);
    if (hasSubmenu) closeTimer.current = setTimeout(() => setOpen(false), SUBMENU_CLOSE_DELAY);
  };
  const choose = () => {
    if (item.disabled) return;
    if (hasSubmenu && !item.onClick) {
      setOpen(true);
      return;
    }
    item.onClick?.();
    if (!item.keepOpen) onClose();
  };

  return (
    <>
      {item.separator && <div role="separator" className="context-menu__separator" />}
      <div className="context-menu__entry" onMouseEnter={enter} onMouseLeave={leave}>
        <button
          type="button"
          role="menuitem"
          aria-disabled={item.disabled || undefined}
          aria-haspopup={hasSubmenu ? 'menu' : undefined}
          aria-expanded={hasSubmenu ? open : undefined}
          className={clsx(
            'context-menu__item',
            item.danger && 'context-menu__item--danger',
            item.disabled && 'context-menu__item--disabled',
          )}
          onClick={choose}
        >
          {item.icon && <span>{item.icon}</span>}
          <span className="context-menu__label">{item.label}</span>
          {hasSubmenu && <span className="context-menu__more">›</span>}
        </button>
        {hasSubmenu && open && item.submenu && (
          <Submenu items={item.submenu} onClose={onClose} menuLeft={menuLeft} />
        )}
      </div>
    </>
  );
}

function Submenu({
  items,
  onClose,
  menuLeft,
}: {
  items: MenuItem[];
  onClose: () => void;
  menuLeft: number;
}) {
  const ref = useRef<HTMLDivElement>(null);
  const [layout, setLayout] = useState<{ side: 'right' | 'left'; shiftUp: number } | null>(null);

  useLayoutEffect(() => {
    if (!ref.current) return;
    const rect = ref.current.getBoundingClientRect();
    const room = window.innerWidth - (menuLeft + MENU_MIN_WIDTH);
    const overflow = rect.bottom - window.innerHeight;
    setLayout({ side: room < rect.width ? 'left' : 'right', shiftUp: Math.max(0, overflow) });
  }, [menuLeft, items]);

  return (
    <div
      ref={ref}
      role="menu"
      className={clsx(
        'context-menu',
        'context-menu--sub',
        layout?.side === 'left' && 'context-menu--sub-left',
      )}
      style={{ marginTop: layout ? -layout.shiftUp : 0, visibility: layout ? undefined : 'hidden' }}
    >
      <MenuList items={items} onClose={onClose} menuLeft={menuLeft + MENU_MIN_WIDTH} />
    </div>
  );
}
