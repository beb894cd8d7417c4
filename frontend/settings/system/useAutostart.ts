import { useCallback, useEffect, useRef, useState } from 'react';
import { invokeHost, isHostRuntime } from '../../shell/host/host';

export interface Autostart {
  enabled: boolean;
  /** True while a change is being written. */
  busy: boolean;
  /** Writes the new value; answers whether the host took it (the shown value stays otherwise). */
  set: (enabled: boolean) => Promise<boolean>;
}

/** The host's start-at-login switch; off until the host has answered, never asked in a browser. */
export function useAutostart(): Autostart {
  const [enabled, setEnabled] = useState(false);
  const [busy, setBusy] = useState(false);
  const live = useRef(true);
  const written = useRef(false);

  useEffect(() => {
    live.current = true;
    if (isHostRuntime) {
      invokeHost('get_autostart')
        .then((value) => {
          // A change made meanwhile is newer than this answer.
          if (live.current && !written.current) setEnabled(value === true);
        })
        .catch(() => {
          /* unreadable: shown as off */
        });
    }
    return () => {
      live.current = false;
    };
  }, []);

  const set = useCallback(async (next: boolean) => {
    if (!isHostRuntime) return false;
    written.current = true;
    setBusy(true);
    try {
      await invokeHost('set_autostart', { enabled: next });
      if (live.current) setEnabled(next);
      return true;
    } catch {
      return false;
    } finally {
      if (live.current) setBusy(false);
    }
  }, []);

  return { enabled, busy, set };
}
