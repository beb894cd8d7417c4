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

export function beginPendingSignIn(provider: SignInProvider, now = Date.now()): void {
  const pending: Pending = { provider, expiresAt: now + PENDING_SIGN_IN_TTL_MS };
  writeKey('session', PENDING_SIGN_IN_KEY, JSON.stringify(pending));
}

function read(now: number): Pending | null {
  const text = readKey('session', PENDING_SIGN_IN_KEY);
  if (!text) return null;
  try {
    const value = JSON.parse(text) as Partial<Pending>;
    if (typeof value.expiresAt === 'number' && now < value.expiresAt && value.provider) {
      return value as Pending;
    }
  } catch {
    /* unreadable: none pending */
  }
  removeKey('session', PENDING_SIGN_IN_KEY);
  return null;
}

export function hasPendingSignIn(now = Date.now()): boolean {
  return read(now) !== null;
}

/** Ends the pending sign-in; answers whether one was pending (and not expired). */
export function takePendingSignIn(now = Date.now()): boolean {
  const pending = read(now);
  removeKey('session', PENDING_SIGN_IN_KEY);
  return pending !== null;
}

export function cancelPendingSignIn(): void {
  removeKey('session', PENDING_SIGN_IN_KEY);
}
