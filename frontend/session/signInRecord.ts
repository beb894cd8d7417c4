import type { SessionUser } from './types';

/** The record kept after a form sign-in or registration: the answer's first five fields. */
export function signInRecord(user: SessionUser): SessionUser {
  const { id, email, username, displayName, avatarUrl } = user;
  return { id, email, username, displayName, avatarUrl };
}
