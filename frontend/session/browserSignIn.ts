import { settings } from '../shell/config';
import { API_BASE_URL } from './api';
import { writeHandover } from './storage';
import { reloadAt } from './pageReload';
import type { SignInProvider } from './pendingSignIn';
import { useAuthStore } from './useAuthStore';

/** The provider pages on the API host, shown in the system browser or a popup. */
export const SIGN_IN_PAGES: Record<SignInProvider, string> = {
  google: `${API_BASE_URL}/auth/google/start?source=desktop`,
  steam: `${API_BASE_URL}/auth/steam?source=desktop`,
};

export const POPUP_NAMES: Record<SignInProvider, string> = {
  google: 'brivan-google-oauth',
  steam: 'brivan-steam-oauth',
};

export const POPUP_FEATURES = 'width=500,height=700';

/** Window messages are taken only from this origin (the API host's sign-in pages). */
export const SIGN_IN_ORIGIN = new URL(settings.oauthOrigin).origin;

export type PopupResult =
  | { type: 'brivan-oauth'; accessToken: string; refreshToken: string }
  | { type: 'brivan-oauth-profile'; oauthProfileToken: string; email?: string; provider?: string };

/** The popup's answer when a value has the shape of one, else null. */
export function asPopupResult(value: unknown): PopupResult | null {
  if (typeof value !== 'object' || value === null) return null;
  const data = value as Record<string, unknown>;
  const text = (key: string) => (typeof data[key] === 'string' ? data[key] : undefined);
  if (data.type === 'brivan-oauth') {
    const accessToken = text('accessToken');
    const refreshToken = text('refreshToken');
    return accessToken && refreshToken ? { type: 'brivan-oauth', accessToken, refreshToken } : null;
  }
  if (data.type === 'brivan-oauth-profile') {
    const oauthProfileToken = text('oauthProfileToken');
    return oauthProfileToken
      ? {
          type: 'brivan-oauth-profile',
          oauthProfileToken,
          email: text('email'),
          provider: text('provider'),
        }
      : null;
  }
  return null;
}

const TITLE_PREFIXES = ['brivan-oauth-profile:', 'brivan-oauth:'];

/** Decodes a popup title of the form "brivan-oauth:<base64 JSON>"; null for any other title. */
export function decodePopupTitle(title: string): PopupResult | null {
  const prefix = TITLE_PREFIXES.find((p) => title.startsWith(p));
  if (!prefix) return null;
  const bytes = Uint8Array.from(atob(title.slice(prefix.length)), (c) => c.charCodeAt(0));
  return asPopupResult(JSON.parse(new TextDecoder().decode(bytes)));
}

/** A browser sign-in that yielded tokens: keep them and start the application afresh. */
export function completeTokenSignIn(accessToken: string, refreshToken: string): void {
  useAuthStore.getState().setTokens(accessToken, refreshToken);
  reloadAt('/');
}

/** A new account found through the browser: hand it to the registration screen. */
export function completeProfileHandover(profileToken: string, email: string, provider: string) {
  writeHandover({ profileToken, email, provider });
  reloadAt('/register');
}
