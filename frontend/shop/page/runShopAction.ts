import { getApiErrorBody, getApiErrorReason } from '../../session/apiErrors';
import { toast } from '../../shell/feedback/useToastStore';

/**
 * Runs one request of the shop and reports whether it succeeded. A failure shows the server's
 * reason as an error toast when it sent one; a plan refusal shows nothing more, the upgrade
 * prompt that the client opens for it says enough.
 */
export async function runShopAction(call: () => Promise<unknown>): Promise<boolean> {
  try {
    await call();
    return true;
  } catch (error) {
    const reason = getApiErrorReason(error);
    if (reason && getApiErrorBody(error)?.upgradeRequired !== true) toast.error(reason);
    return false;
  }
}
