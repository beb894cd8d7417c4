import { refusalReason } from '../session/apiErrors';
import { toast } from '../shell/feedback/useToastStore';

/**
 * A pin or unpin the service refused is said with the service's reason (a missing right, a
 * message gone); a failure without a verdict changes nothing and says nothing, as before.
 */
export function toastRefusal(error: unknown): void {
  const reason = refusalReason(error);
  if (reason) toast.error(reason);
}
