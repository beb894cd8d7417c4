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
 * Whether the last browser sign-in ran out of time before its answer came. The sign-in screens
 * say so and offer the buttons again; starting a new sign-in clears it.
 */
export const useExpiredSignIn = create<{ expired: boolean }>()(() => ({ expired: false }));

const markExpired = (expired: boolean) => useExpiredSignIn.setState({ expired });

export function beginPendingSignIn(provider: SignInProvider, now = Date.now()): void {
  markExpired(false);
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
 * of time is reported as expired.
 */
export function takePendingSignIn(now = Date.now()): boolean {
  const state = stateOf(now);
  removeKey('session', PENDING_SIGN_IN_KEY);
  if (state === 'expired') markExpired(true);
  return state === 'pending';
}

/** Ends a pending sign-in whose time is up, reporting it as expired; answers whether it did. */
export function expirePendingSignIn(now = Date.now()): boolean {
  if (stateOf(now) !== 'expired') return false;
  removeKey('session', PENDING_SIGN_IN_KEY);
  markExpired(true);
  return true;
}

export function cancelPendingSignIn(): void {
  removeKey('session', PENDING_SIGN_IN_KEY);
}

export function clearExpiredSignIn(): void {
  markExpired(false);
}
