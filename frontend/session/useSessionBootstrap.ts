import { useEffect } from 'react';
import { create } from 'zustand';
import { isRefusal } from './apiErrors';
import { authService } from './authService';
import { realtime } from './realtimeLink';
import { USER_FIELDS, type SessionUser, type User } from './types';
import { currentSessionEpoch, useAuthStore } from './useAuthStore';

/**
 * Waits between attempts while the service cannot be reached; the last one repeats. It stays
 * short, so that the app follows a service that comes back within a few seconds.
 */
export const BOOTSTRAP_RETRY_MS = [1_000, 2_000, 3_000];

interface BootstrapStatus {
  /** The last attempt to load the user record found no service to answer it. */
  unreachable: boolean;
  /** When the next attempt starts (ms since the epoch), or null while one runs. */
  retryAt: number | null;
  /** Starts the next attempt now. */
  retryNow: () => void;
}

/** How the restoring of a stored session goes while the service cannot be reached. */
export const useBootstrapStatus = create<BootstrapStatus>()(() => ({
  unreachable: false,
  retryAt: null,
  retryNow: () => {},
}));

/** The user record built field by field from the answer; fields it lacks stay absent. */
export function userFromAnswer(answer: SessionUser): SessionUser {
  const record: Partial<Record<keyof User, unknown>> = {};
  for (const field of USER_FIELDS) {
    if (field in answer) record[field] = answer[field];
  }
  return record as SessionUser;
}

/**
 * Restores a stored session once when the application mounts. A refusal signs out; any other
 * failure (no answer, a time-out, a server fault, a rate limit) keeps the session and tries
 * again, sooner when the page comes online.
 */
export function useSessionBootstrap(): void {
  useEffect(() => {
    const auth = useAuthStore.getState;
    let stopped = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let attempt = 0;

    const retryNow = () => {
      if (timer === undefined) return;
      clearTimeout(timer);
      timer = undefined;
      useBootstrapStatus.setState({ retryAt: null });
      void load();
    };
    useBootstrapStatus.setState({ unreachable: false, retryAt: null, retryNow });

    async function load(): Promise<void> {
      if (!auth().token) {
        auth().setLoading(false);
        return;
      }
      if (attempt === 0) auth().setLoading(true);
      const epoch = currentSessionEpoch();
      try {
        const me = await authService.getMe();
        if (stopped) return;
        // A sign-out or a sign-in while the answer was on its way has made it someone else's.
        if (epoch === currentSessionEpoch()) {
          auth().setUser(userFromAnswer(me));
          realtime.connect();
        }
        useBootstrapStatus.setState({ unreachable: false, retryAt: null });
      } catch (error) {
        if (stopped) return;
        // Nothing to do for a session that has ended meanwhile.
        const sameSession = epoch === currentSessionEpoch();
        if (sameSession && !isRefusal(error) && auth().token) {
          const wait =
            BOOTSTRAP_RETRY_MS[Math.min(attempt, BOOTSTRAP_RETRY_MS.length - 1)] ?? 3_000;
          attempt += 1;
          timer = setTimeout(retryNow, wait);
          useBootstrapStatus.setState({ unreachable: true, retryAt: Date.now() + wait });
        } else if (sameSession) {
          auth().logout();
          realtime.disconnect();
          useBootstrapStatus.setState({ unreachable: false, retryAt: null });
        }
      }
      auth().setLoading(false);
    }

    void load();
    window.addEventListener('online', retryNow);
    return () => {
      stopped = true;
      clearTimeout(timer);
      window.removeEventListener('online', retryNow);
      useBootstrapStatus.setState({ unreachable: false, retryAt: null, retryNow: () => {} });
    };
  }, []);
}
