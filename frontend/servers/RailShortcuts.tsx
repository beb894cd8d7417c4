import clsx from 'clsx';
import type { ComponentType } from 'react';
import { useLocation } from 'react-router-dom';
import { icon, type IconProps } from '../shell/ui/icon';
import { useRailNavigation } from './railNavigation';

const SHORTCUTS: ReadonlyArray<{ label: string; path: string; Icon: ComponentType<IconProps> }> = [
  {
    label: 'Orbels',
    path: '/orbels',
    Icon: icon(<path d="m12 3 2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1-4.4-4.3 6.1-.9z" />),
  },
  {
    label: 'Oyun',
    path: '/lfg',
    Icon: icon(
      <>
        <rect x="2" y="7" width="20" height="12" rx="4" />
        <path d="M7 11v4M5 13h4M15.5 12.5h.01M18 14.5h.01" />
      </>,
    ),
  },
  {
    label: 'Mağaza',
    path: '/shop',
    Icon: icon(
      <>
        <path d="M4 7h16l-1.5 12h-13z" />
        <path d="M9 7a3 3 0 0 1 6 0" />
      </>,
    ),
  },
];

/** The subscription page, team finding and the shop. */
export function RailShortcuts() {
  const { pathname } = useLocation();
  const { goTo } = useRailNavigation();
  return (
    <div className="server-rail__shortcuts">
      {SHORTCUTS.map((shortcut) => {
        const current = pathname === shortcut.path || pathname.startsWith(`${shortcut.path}/`);
        return (
          <button
            key={shortcut.path}
            type="button"
            className={clsx('server-rail__shortcut', current && 'server-rail__shortcut--current')}
            aria-current={current ? 'page' : undefined}
            onClick={() => goTo(shortcut.path)}
          >
            <shortcut.Icon size={20} />
            <span className="server-rail__shortcut-label">{shortcut.label}</span>
          </button>
        );
      })}
    </div>
  );
}
