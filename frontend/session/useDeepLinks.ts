import { useEffect } from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { invokeHost, isHostRuntime, listenHost } from '../shell/host/host';
import { i18next } from '../shell/i18n/i18n';
import { completeProfileHandover, completeTokenSignIn } from './browserSignIn';
import { joinInvite } from './inviteJoin';
import { parseAuthCallback, parseInviteLink } from './links';
import { takePendingSignIn } from './pendingSignIn';
import { PENDING_INVITE_KEY, readKey, removeKey, writeKey } from './storage';
import { useAuthStore } from './useAuthStore';

export const PENDING_INVITE_DELAY_MS = 1500;

/**
 * Handles one "brivan://" link. A sign-in link counts only while a browser sign-in that this page
 * started is pending, and never over a signed-in session; anything else is ignored.
 */
export function handleDeepLink(url: unknown): void {
  if (typeof url !== 'string') return;
  const signIn = parseAuthCallback(url);
  if (signIn) {
    if (useAuthStore.getState().isAuthenticated) return;
    if (!takePendingSignIn()) return;
    if (signIn.kind === 'profile') {
      completeProfileHandover(signIn.profileToken, signIn.email, signIn.provider);
    } else {
      toast.success(i18next.t('auth.loginSuccess'));
      completeTokenSignIn(signIn.accessToken, signIn.refreshToken);
    }
    return;
  }
  const code = parseInviteLink(url);
  if (!code) return;
  // A stored session counts once the service has confirmed it: until then (its token may have
  // expired, the service may not answer) the code waits for the session to be ready.
  if (!sessionReady(useAuthStore.getState())) writeKey('session', PENDING_INVITE_KEY, code);
  else void joinInvite(code);
}

/** Signed in with the user's record loaded: the service has answered for this session. */
const sessionReady = (auth: { isAuthenticated: boolean; user: unknown; isLoading: boolean }) =>
  auth.isAuthenticated && auth.user !== null && !auth.isLoading;

const firstOf = (payload: unknown) => (Array.isArray(payload) ? (payload[0] as unknown) : payload);

function listenForLinks(): () => void {
  const removers: Array<() => void> = [];
  try {
    removers.push(listenHost('deep-link://new-url', (urls) => handleDeepLink(firstOf(urls))));
  } catch {
    // The URL-scheme facility's listener is not there: listen for its event directly.
    const direct = window.__BRIVAN_IPC__?.listen('deep-link://new-url', (urls) =>
      handleDeepLink(firstOf(urls)),
    );
    if (direct) removers.push(direct);
  }
  removers.push(listenHost('deep-link-received', (url) => handleDeepLink(url)));
  return () => removers.forEach((remove) => remove());
}

/** The listener of all "brivan://" links (host only), and the join of an invite kept for later. */
export function useDeepLinks(): void {
  useEffect(() => {
    if (!isHostRuntime) return;
    const stop = listenForLinks();
    invokeHost('plugin:deep-link|get_current').then(
      (urls) => handleDeepLink(firstOf(urls)),
      () => {},
    );
    return stop;
  }, []);

  const ready = useAuthStore(sessionReady);
  useEffect(() => {
    if (!isHostRuntime || !ready) return;
    if (!readKey('session', PENDING_INVITE_KEY)) return;
    const timer = setTimeout(() => {
      const code = readKey('session', PENDING_INVITE_KEY);
      removeKey('session', PENDING_INVITE_KEY);
      if (code) void joinInvite(code);
    }, PENDING_INVITE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [ready]);
}
