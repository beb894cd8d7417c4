/** Local-storage keys of the session: the two tokens, always written and removed together. */
export const TOKEN_KEY = 'brivan_token';
export const REFRESH_TOKEN_KEY = 'brivan_refresh_token';

/** Session-storage keys: the browser sign-up hand-over and an invite waiting for a sign-in. */
export const HANDOVER_TOKEN_KEY = 'brivan_oauth_profile_token';
export const HANDOVER_EMAIL_KEY = 'brivan_oauth_email';
export const HANDOVER_PROVIDER_KEY = 'brivan_oauth_provider';
export const PENDING_INVITE_KEY = 'brivan_pending_invite';

type Area = 'local' | 'session';

const areaOf = (area: Area): Storage => (area === 'local' ? localStorage : sessionStorage);

// Storage can be switched off or full; the session then simply is not kept.
export function readKey(area: Area, key: string): string | null {
  try {
    return areaOf(area).getItem(key);
  } catch {
    return null;
  }
}

export function writeKey(area: Area, key: string, value: string): void {
  try {
    areaOf(area).setItem(key, value);
  } catch {
    /* not kept */
  }
}

export function removeKey(area: Area, key: string): void {
  try {
    areaOf(area).removeItem(key);
  } catch {
    /* nothing to remove */
  }
}

export interface Handover {
  profileToken: string;
  email: string;
  provider: string;
}

/** Hands a browser sign-up over to the registration screen. */
export function writeHandover({ profileToken, email, provider }: Handover): void {
  writeKey('session', HANDOVER_TOKEN_KEY, profileToken);
  writeKey('session', HANDOVER_EMAIL_KEY, email);
  writeKey('session', HANDOVER_PROVIDER_KEY, provider);
}

/** Reads and removes the hand-over; nothing when no profile token waits. */
export function takeHandover(): Handover | null {
  const profileToken = readKey('session', HANDOVER_TOKEN_KEY);
  if (!profileToken) return null;
  const handover = {
    profileToken,
    email: readKey('session', HANDOVER_EMAIL_KEY) ?? '',
    provider: readKey('session', HANDOVER_PROVIDER_KEY) ?? '',
  };
  for (const key of [HANDOVER_TOKEN_KEY, HANDOVER_EMAIL_KEY, HANDOVER_PROVIDER_KEY]) {
    removeKey('session', key);
  }
  return handover;
}
