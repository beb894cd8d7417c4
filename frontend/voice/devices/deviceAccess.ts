// Until the page may use the microphone the engine lists its devices without ids or names; once
// it may, the lists read again. Whatever opens a microphone says so here, since the engine does
// not always report the change itself.

const listeners = new Set<() => void>();

/** A microphone was just opened: the device lists read again, now with names. */
export function announceDeviceAccess(): void {
  for (const listener of [...listeners]) listener();
}

/**
 * Calls `listener` whenever the listed devices may have changed: an announced access, a device
 * plugged in or out, or a change of the microphone permission. Answers the stop.
 */
export function onDeviceListChange(listener: () => void): () => void {
  listeners.add(listener);
  const media = navigator.mediaDevices;
  media?.addEventListener?.('devicechange', listener);
  let permission: PermissionStatus | null = null;
  let stopped = false;
  navigator.permissions
    ?.query({ name: 'microphone' })
    .then((status) => {
      if (stopped) return;
      permission = status;
      status.addEventListener?.('change', listener);
    })
    .catch(() => {
      // No such permission name here: the announcements still arrive.
    });
  return () => {
    stopped = true;
    listeners.delete(listener);
    media?.removeEventListener?.('devicechange', listener);
    permission?.removeEventListener?.('change', listener);
  };
}
