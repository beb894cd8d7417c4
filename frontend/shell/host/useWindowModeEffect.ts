import { useEffect, useRef } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { hostWindow, isHostRuntime, shrinkToSignInWindow } from './host';

/**
 * Kept in the tab's session storage once the page gave the window its signed-in size. The host
 * loads its page again in the same window when the page's process ends; that page finds the mark
 * and leaves the window as the user had it (size, place, maximised) instead of resizing it.
 */
export const SIGNED_IN_WINDOW_KEY = 'brivan_signed_in_window';

function windowMark(action: 'read' | 'set' | 'clear'): boolean {
  try {
    if (action === 'set') sessionStorage.setItem(SIGNED_IN_WINDOW_KEY, '1');
    if (action === 'clear') sessionStorage.removeItem(SIGNED_IN_WINDOW_KEY);
    return sessionStorage.getItem(SIGNED_IN_WINDOW_KEY) === '1';
  } catch {
    return false;
  }
}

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
      if (!windowMark('read')) hostWindow.setMode('medium').catch(() => {});
      windowMark('set');
    } else if (!isAuthenticated) {
      windowMark('clear');
      if (wasSignedIn.current) shrinkToSignInWindow().catch(() => {});
    }
    wasSignedIn.current = isAuthenticated;
  }, [isAuthenticated, splashVisible]);
}
