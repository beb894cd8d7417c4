import { useEffect } from 'react';
import { useAuthStore } from '../session/useAuthStore';
import { useSubscriptionStore } from './useSubscriptionStore';

/**
 * Reads the signed-in account's subscription once the start-up splash is gone, in the desktop
 * app and in a plain browser alike, and again for each account that signs in after it: every
 * screen that shows the plan reads it from the first one. A failed read keeps what was shown.
 */
export function useSubscriptionAtSignIn(splashVisible: boolean): void {
  const userId = useAuthStore((s) => (s.isAuthenticated ? (s.user?.id ?? null) : null));
  useEffect(() => {
    if (splashVisible || userId === null) return;
    useSubscriptionStore
      .getState()
      .fetchSubscription()
      .catch(() => {});
  }, [userId, splashVisible]);
}
