import { useEffect, useRef } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { hostWindow, isHostRuntime, shrinkToSignInWindow } from './host';

/**
 * Gives the host window its signed-in size once a user is signed in and the start-up splash is
 * gone, and shrinks it back to the sign-in window on sign-out. Host failures are not shown.
 */
export function useWindowModeEffect(splashVisible: boolean): void {
  const isAuthenticated = useAuthStore((s) => s.isAuthenticated);
  const wasSignedIn = useRef(false);

  useEffect(() => {
    if (!isHostRuntime || splashVisible) return;
    if (isAuthenticated && !wasSignedIn.current) {
      hostWindow.setMode('medium').catch(() => {});
    } else if (!isAuthenticated && wasSignedIn.current) {
      shrinkToSignInWindow().catch(() => {});
    }
    wasSignedIn.current = isAuthenticated;
  }, [isAuthenticated, splashVisible]);
}
