import type { SignInAnswer } from './authService';
import type { SessionUser } from './types';
import { useAuthStore } from './useAuthStore';

/** The record kept after a form sign-in or registration: the answer's first five fields. */
export function signInRecord(user: SessionUser): SessionUser {
  const { id, email, username, displayName, avatarUrl } = user;
  return { id, email, username, displayName, avatarUrl };
}

/**
 * Starts the session of a form sign-in or registration with the answer's short record, then
 * loads the full one (status included), so nothing acts on a status the record lacks.
 */
export function startFormSession({ tokens, user }: SignInAnswer): void {
  const auth = useAuthStore.getState();
  auth.login(tokens.accessToken, tokens.refreshToken, signInRecord(user));
  void auth.refreshMe();
}
