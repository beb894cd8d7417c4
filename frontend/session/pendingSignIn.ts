import { create } from 'zustand';
import { readKey, removeKey, writeKey } from './storage';

/**
 * A browser sign-in started by this page and not finished yet. Only while one is pending does a
 * sign-in link ("brivan://auth/callback") or the callback page sign anyone in.
 */
export const PENDING_SIGN_IN_KEY = 'brivan_oauth_pending';
export const PENDING_SIGN_IN_TTL_MS = 10 * 60_000;

export type SignInProvider = 'google' | 'steam';

interface Pending {
  provider: SignInProvider;
  expiresAt: number;
}

/**
 * What the sign-in screens tell of the last browser sign-in, offering the buttons again:
 * - "expired": it ran out of time before its answer came;
 * - "browserFailed": the browser could not be opened;
 * - "startAgain": its answer reached an app that had not started it (the app was quit and
 *   started again meanwhile).
 * Starting a new sign-in clears it.
 */
export type SignInNotice = 'expired' | 'browserFailed' | 'startAgain';

export const useSignInNotice = create<{ notice: SignInNotice | null }>()(() => ({ notice: null }));

export const tellSignIn = (notice: SignInNotice | null) => useSignInNotice.setState({ notice });

export function beginPendingSignIn(provider: SignInProvider, now = Date.now()): void {
  tellSignIn(null);
  const pending: Pending = { provider, expiresAt: now + PENDING_SIGN_IN_TTL_MS };
  writeKey('session', PENDING_SIGN_IN_KEY, JSON.stringify(pending));
}

type PendingState = 'pending' | 'expired' | 'none';

function stateOf(now: number): PendingState {
  const text = readKey('session', PENDING_SIGN_IN_KEY);
  if (!text) return 'none';
  try {
    const value = JSON.parse(text) as Partial<Pending>;
    if (typeof value.expiresAt === 'number' && value.provider) {
      return now < value.expiresAt ? 'pending' : 'expired';
    }
  } catch {
    /* unreadable: none pending */
  }
  removeKey('session', PENDING_SIGN_IN_KEY);
  return 'none';
}

export function hasPendingSignIn(now = Date.now()): boolean {
  return stateOf(now) === 'pending';
}

/**
 * Ends the pending sign-in; answers whether one was pending and still in time. One that ran out
 * of time is reported as expired; an answer without one, as a sign-in to start again.
 */
export function takePendingSignIn(now = Date.now()): boolean {
  const state = stateOf(now);
  removeKey('session', PENDING_SIGN_IN_KEY);
  if (state === 'expired') tellSignIn('expired');
  if (state === 'none') tellSignIn('startAgain');
  return state === 'pending';
}

/** Ends a pending sign-in whose time is up, reporting it as expired; answers whether it did. */
export function expirePendingSignIn(now = Date.now()): boolean {
  if (stateOf(now) !== 'expired') return false;
  removeKey('session', PENDING_SIGN_IN_KEY);
  tellSignIn('expired');
  return true;
}

export function cancelPendingSignIn(): void {
  removeKey('session', PENDING_SIGN_IN_KEY);
}

export function clearSignInNotice(): void {
  tellSignIn(null);
}
