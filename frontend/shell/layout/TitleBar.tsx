import { useLayoutEffect, type MouseEvent } from 'react';
import { NotificationBell } from './NotificationBell';
import { dragWindow, useMaximized, usePlatform, WindowControls } from './WindowControls';

/**
 * While the bar is shown, overlays (dialogs, backdrops) start below it, so the window can be
 * moved, minimised and closed with any of them open.
 */
function useTitleBarRoom(): void {
  useLayoutEffect(() => {
    const root = document.documentElement.style;
    root.setProperty('--title-bar-height', 'var(--title-bar-shown-height)');
    return () => {
      root.removeProperty('--title-bar-height');
    };
  }, []);
}

export function TitleBar() {
  const platform = usePlatform();
  const [maximized, setMaximized] = useMaximized();
  useTitleBarRoom();

  // The whole bar outside its buttons moves the window.
  const onMouseDown = (e: MouseEvent<HTMLElement>) => {
    if (e.button !== 0 || (e.target as Element).closest('button, [role="dialog"]')) return;
    dragWindow(setMaximized).catch(() => {});
  };

  return (
    <header className="title-bar" onMouseDown={onMouseDown}>
      <span className="title-bar__name">Brivan</span>
      <div className="title-bar__end">
        <NotificationBell />
        {platform !== 'macos' && (
          <>
            <span className="title-bar__divider" />
            <WindowControls maximized={maximized} setMaximized={setMaximized} />
          </>
        )}
      </div>
    </header>
  );
}
