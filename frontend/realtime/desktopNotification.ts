import { invokeHost, isHostRuntime } from '../shell/host/host';

declare module '../shell/host/host' {
  interface HostCommands {
    'plugin:notification|is_permission_granted': { args: undefined; result: boolean | null };
    'plugin:notification|request_permission': { args: undefined; result: string };
    'plugin:notification|notify': {
      args: { options: { title: string; body: string } };
      result: number | null;
    };
  }
}

/**
 * Shows a desktop notification. In the host through its notification facility, asking for
 * permission when it is not granted yet; in a plain browser only when permission was already
 * given, never asking. Never fails to its caller.
 */
export async function showDesktopNotification(title: string, body: string): Promise<void> {
  try {
    if (isHostRuntime) {
      let granted = (await invokeHost('plugin:notification|is_permission_granted')) === true;
      if (!granted) {
        granted = (await invokeHost('plugin:notification|request_permission')) === 'granted';
      }
      if (granted) await invokeHost('plugin:notification|notify', { options: { title, body } });
      return;
    }
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
    new Notification(title, { body });
  } catch {
    /* a notification that cannot be shown is dropped */
  }
}
