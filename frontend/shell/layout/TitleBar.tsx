import type { MouseEvent } from 'react';
import { NotificationBell } from './NotificationBell';
import { dragWindow, useMaximized, usePlatform, WindowControls } from './WindowControls';

export function TitleBar() {
  const platform = usePlatform();
  const [maximized, setMaximized] = useMaximized();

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
