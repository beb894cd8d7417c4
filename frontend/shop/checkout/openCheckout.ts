import { invokeHost, isHostRuntime } from '../../shell/host/host';

/**
 * Opens the payment page: in the system browser inside the host, in a new tab in a plain
 * browser. Answers false when nothing opened (the opener failed, the popup was blocked).
 */
export async function openCheckoutPage(address: string): Promise<boolean> {
  if (isHostRuntime) {
    try {
      await invokeHost('plugin:opener|open_url', { url: address });
      return true;
    } catch {
      return false;
    }
  }
  // Opened without "noopener" so that a blocked popup shows as null; the page then loses its
  // way back to this window.
  const opened = window.open(address, '_blank');
  if (!opened) return false;
  try {
    opened.opener = null;
  } catch {
    /* a window that refuses the change is still open */
  }
  return true;
}
