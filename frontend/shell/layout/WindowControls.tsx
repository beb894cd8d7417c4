import { useEffect, useState } from 'react';
import {
  hostWindow,
  invokeHost,
  isHostRuntime,
  listenHost,
  maximizedOf,
  WINDOW_STATE_EVENT,
} from '../host/host';
import { useWindowModeStore } from '../host/useWindowModeStore';
import { CloseIcon, MaximizeIcon, MinimizeIcon, RestoreIcon } from '../ui/icons';

const ignore = () => {};

/** The platform the host reports, asked once per mount; "" until it answers and in a browser. */
export function usePlatform(): string {
  const [platform, setPlatform] = useState('');
  useEffect(() => {
    if (!isHostRuntime) return;
    let live = true;
    invokeHost('get_platform').then((p) => live && setPlatform(p), ignore);
    return () => {
      live = false;
    };
  }, []);
  return platform;
}

/**
 * The maximised state: read at mount, then following every change the host reports, whoever made
 * it (the title bar, the tray, the window manager, a second launch).
 */
export function useMaximized() {
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    if (!isHostRuntime) return;
    let live = true;
    hostWindow.isMaximized().then((m) => live && setMaximized(m), ignore);
    const stop = listenHost(WINDOW_STATE_EVENT, (payload) => {
      const m = maximizedOf(payload);
      if (m !== null) setMaximized(m);
    });
    return () => {
      live = false;
      stop();
    };
  }, []);
  return [maximized, setMaximized] as const;
}

/** Leaves the maximised state through the host's medium mode before a drag, then drags. */
export async function dragWindow(setMaximized: (m: boolean) => void): Promise<void> {
  if (!isHostRuntime) return;
  if (await hostWindow.isMaximized()) {
    await hostWindow.setMode('medium');
    useWindowModeStore.getState().setMode('medium');
    setMaximized(false);
  }
  await hostWindow.startDragging();
}

export function WindowControls({
  maximized,
  setMaximized,
}: {
  maximized: boolean;
  setMaximized: (m: boolean) => void;
}) {
  const toggleMaximize = async () => {
    if (!isHostRuntime) return;
    if (await hostWindow.isMaximized()) {
      await hostWindow.setMode('medium');
      useWindowModeStore.getState().setMode('medium');
      setMaximized(false);
    } else {
      await hostWindow.maximize();
      useWindowModeStore.getState().setMode('full');
      setMaximized(true);
    }
  };
  const run = (action: () => Promise<unknown>) => () => {
    if (isHostRuntime) action().catch(ignore);
  };

  return (
    <div className="window-controls">
      <button
        type="button"
        className="icon-button window-controls__button"
        aria-label="Minimize"
        onClick={run(hostWindow.minimize)}
      >
        <MinimizeIcon size={14} />
      </button>
      <button
        type="button"
        className="icon-button window-controls__button"
        aria-label={maximized ? 'Restore' : 'Maximize'}
        onClick={run(toggleMaximize)}
      >
        {maximized ? <RestoreIcon size={13} /> : <MaximizeIcon size={13} />}
      </button>
      <button
        type="button"
        className="icon-button window-controls__button window-controls__button--close"
        aria-label="Close"
        onClick={run(hostWindow.close)}
      >
        <CloseIcon size={14} />
      </button>
    </div>
  );
}
