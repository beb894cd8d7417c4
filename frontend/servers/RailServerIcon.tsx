import { useSortable } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import clsx from 'clsx';
import type { CSSProperties } from 'react';
import { useActiveTheme } from '../profile/useActiveTheme';
import { Tooltip } from '../shell/ui/Tooltip';
import { useRailNavigation } from './railNavigation';
import { badgeCount } from './serverLists';
import { ServerIconFace } from './ServerIconFace';
import type { Server } from './types';
import { useServerStore } from './useServerStore';

const DEFAULT_INDICATOR = 'linear-gradient(180deg, #FFD700, #FFA500)';
const DEFAULT_GLOW = '2px 0 8px rgba(255, 215, 0, 0.4)';

export interface RailServerIconProps {
  server: Server;
  onMenu: (serverId: string, x: number, y: number) => void;
}

export function RailServerIcon({ server, onMenu }: RailServerIconProps) {
  const { openServer } = useRailNavigation();
  const selected = useServerStore((s) => s.activeServerId === server.id);
  const unread = useServerStore((s) => s.serverUnreadCounts[server.id] ?? 0);
  const theme = useActiveTheme();
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({
    id: server.id,
  });
  const style: CSSProperties = {
    transform: CSS.Transform.toString(transform),
    transition,
    opacity: isDragging ? 0.4 : undefined,
  };
  const indicator: CSSProperties = {
    background: theme?.indicatorGradient ?? DEFAULT_INDICATOR,
    boxShadow: theme?.indicatorGlow ?? DEFAULT_GLOW,
  };

  return (
    <li ref={setNodeRef} style={style} className="server-rail__item" data-server-id={server.id}>
      {selected && <span className="server-rail__indicator" style={indicator} aria-hidden="true" />}
      {!selected && unread > 0 && <span className="server-rail__pill" aria-hidden="true" />}
      <Tooltip
        position="right"
        delay={500}
        content={
          <span className="server-rail__tip">
            <strong>{server.name}</strong>
            <span>{`${server.memberCount}${' üye'}`}</span>
          </span>
        }
      >
        <button
          type="button"
          className={clsx('server-rail__server', selected && 'server-rail__server--selected')}
          aria-label={server.name}
          aria-current={selected ? 'true' : undefined}
          {...attributes}
          {...listeners}
          onClick={() => openServer(server.id)}
          onContextMenu={(event) => {
            event.preventDefault();
            onMenu(server.id, event.clientX, event.clientY);
          }}
        >
          <ServerIconFace server={server} />
        </button>
      </Tooltip>
      {unread > 0 && <span className="server-rail__badge">{badgeCount(unread)}</span>}
    </li>
  );
}
