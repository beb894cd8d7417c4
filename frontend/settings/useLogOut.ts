import { useCallback, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { authService } from '../session/authService';
import { useAuthStore } from '../session/useAuthStore';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';

/** How long the service may take to end the session before the app signs out without it. */
export const LOGOUT_TIMEOUT_MS = 4000;

function within(promise: Promise<unknown>, ms: number): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, ms);
    const done = () => {
      clearTimeout(timer);
      resolve();
    };
    promise.then(done, done);
  });
}

/**
 * Signs out from the settings dialog. The service is told first, but its answer (or none, when
 * offline) never keeps the user signed in: the tokens go, the preferences stay, and the dialog
 * is closed so that the next sign-in does not open it again.
 */
export function useLogOut(): { logOut: () => Promise<void>; loggingOut: boolean } {
  const navigate = useNavigate();
  const [loggingOut, setLoggingOut] = useState(false);
  const running = useRef(false);

  const logOut = useCallback(async () => {
    if (running.current) return;
    running.current = true;
    setLoggingOut(true);
    await within(authService.logout({ timeout: LOGOUT_TIMEOUT_MS }), LOGOUT_TIMEOUT_MS);
    useSettingsStore.getState().setShowSettingsModal(false);
    // A refused token may already have ended the session on the way.
    if (useAuthStore.getState().isAuthenticated) useAuthStore.getState().logout();
    navigate('/login');
  }, [navigate]);

  return { logOut, loggingOut };
}
