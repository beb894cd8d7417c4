import { AnimatePresence, motion } from 'framer-motion';
import { Suspense, useState, type MouseEvent as ReactMouseEvent } from 'react';
import { useMessageStore } from '../../chat/useMessageStore';
import { DmProfilePanel } from '../../profile/DmProfilePanel';
import { MemberList } from '../../servers/lazyServerParts';
import { useServerStore } from '../../servers/useServerStore';
import { ActiveNowPanel } from '../../social/ActiveNowPanel';
import { isGroupDm } from '../../social/dmNames';
import { clampPanelWidth, readPanelWidth, storePanelWidth } from './panelWidth';
import { useShowMemberList } from './serverStoreView';

export type RightPanelKind = 'members' | 'dm-profile' | 'active-now' | null;

const DM_PROFILE_WIDTH = 280;

export function useRightPanelKind(): RightPanelKind {
  const activeServerId = useServerStore((s) => s.activeServerId);
  const showMemberList = useShowMemberList();
  const oneToOne = useMessageStore((s) => {
    const channel = s.dmChannels.find((c) => c.id === s.activeDmChannelId);
    return channel !== undefined && !isGroupDm(channel);
  });
  if (activeServerId) return showMemberList ? 'members' : null;
  return oneToOne ? 'dm-profile' : 'active-now';
}

/** Drags the panel's left edge: moving left widens it; every change is stored at once. */
function resizeHandler(width: number, setWidth: (w: number) => void) {
  return (down: ReactMouseEvent) => {
    down.preventDefault();
    let current = width;
    let lastX = down.clientX;
    const body = document.body.style;
    const saved = { cursor: body.cursor, userSelect: body.userSelect };
    body.cursor = 'col-resize';
    body.userSelect = 'none';
    const move = (e: MouseEvent) => {
      current = clampPanelWidth(current + (lastX - e.clientX));
      lastX = e.clientX;
      setWidth(current);
      storePanelWidth(current);
    };
    const up = () => {
      body.cursor = saved.cursor;
      body.userSelect = saved.userSelect;
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  };
}

export function RightPanel() {
  const kind = useRightPanelKind();
  const [width, setWidth] = useState(readPanelWidth);
  const startResize = resizeHandler(width, setWidth);
  const resizable = kind === 'members' || kind === 'active-now';
  const target = kind === 'dm-profile' ? DM_PROFILE_WIDTH : width;

  return (
    <AnimatePresence mode="wait" initial={false}>
      {kind && (
        <motion.aside
          key={kind}
          className="right-panel"
          data-panel={kind}
          initial={{ width: 0 }}
          animate={{ width: target, transition: { type: 'spring', stiffness: 400, damping: 40 } }}
          exit={{ width: 0, transition: { duration: 0.15 } }}
        >
          {resizable && (
            <div
              className="right-panel__handle"
              role="separator"
              aria-orientation="vertical"
              aria-label="Resize panel"
              aria-valuemin={200}
              aria-valuemax={280}
              aria-valuenow={width}
              onMouseDown={startResize}
            />
          )}
          <div className="right-panel__body" style={{ width: target }}>
            {kind === 'members' && (
              <Suspense fallback={null}>
                <MemberList />
              </Suspense>
            )}
            {kind === 'dm-profile' && <DmProfilePanel />}
            {kind === 'active-now' && <ActiveNowPanel width={width} />}
          </div>
        </motion.aside>
      )}
    </AnimatePresence>
  );
}
