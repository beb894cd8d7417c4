import { useCallback, useEffect, useRef, useState } from 'react';
import { invokeHost, isHostRuntime } from '../shell/host/host';
import {
  POPUP_FEATURES,
  POPUP_NAMES,
  SIGN_IN_ORIGIN,
  SIGN_IN_PAGES,
  asPopupResult,
  decodePopupTitle,
  type PopupResult,
} from './browserSignIn';
import {
  PENDING_SIGN_IN_TTL_MS,
  beginPendingSignIn,
  cancelPendingSignIn,
  clearSignInNotice,
  expirePendingSignIn,
  tellSignIn,
  useSignInNotice,
  type SignInProvider,
} from './pendingSignIn';

export const POPUP_POLL_MS = 500;

const idle: Record<SignInProvider, boolean> = { google: false, steam: false };

/**
 * The Google and Steam buttons' sign-in: the system browser in the host (answered through a
 * "brivan://" link), a popup in a plain browser (answered by a window message or its title).
 */
export function useBrowserSignIn(onResult: (result: PopupResult) => void) {
  const [busy, setBusy] = useState(idle);
  const notice = useSignInNotice((s) => s.notice);
  const popup = useRef<Window | null>(null);
  const deadline = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const handler = useRef(onResult);
  useEffect(() => {
    handler.current = onResult;
  });

  const take = useCallback((result: PopupResult) => {
    setBusy(idle);
    clearTimeout(deadline.current);
    popup.current?.close();
    popup.current = null;
    cancelPendingSignIn();
    handler.current(result);
  }, []);

  // A sign-in that ran out of time (its answer came too late, or never) or that has to be
  // started again frees the buttons.
  useEffect(
    () =>
      useSignInNotice.subscribe(({ notice: now }, { notice: before }) => {
        if (!now || now === before) return;
        clearTimeout(deadline.current);
        popup.current?.close();
        popup.current = null;
        setBusy(idle);
      }),
    [],
  );

  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      if (!popup.current || event.source !== popup.current) return;
      if (event.origin !== SIGN_IN_ORIGIN) return;
      const result = asPopupResult(event.data);
      if (result) take(result);
    };
    const poll = setInterval(() => {
      const opened = popup.current;
      if (!opened) return;
      if (opened.closed) {
        // A closed popup ends the sign-in: no later link may complete it.
        popup.current = null;
        cancelPendingSignIn();
        setBusy(idle);
        return;
      }
      try {
        const result = decodePopupTitle(opened.document.title);
        if (result) take(result);
      } catch {
        // The popup shows another origin's page, or a title that does not decode: poll on.
      }
    }, POPUP_POLL_MS);
    window.addEventListener('message', onMessage);
    return () => {
      window.removeEventListener('message', onMessage);
      clearInterval(poll);
      clearTimeout(deadline.current);
      // Leaving the screen ends a sign-in it started.
      popup.current?.close();
      popup.current = null;
      cancelPendingSignIn();
      clearSignInNotice();
    };
  }, [take]);

  const start = useCallback(async (provider: SignInProvider) => {
    setBusy((current) => ({ ...current, [provider]: true }));
    beginPendingSignIn(provider);
    clearTimeout(deadline.current);
    // A moment past the pending sign-in's own end, so that it has surely run out.
    deadline.current = setTimeout(() => expirePendingSignIn(), PENDING_SIGN_IN_TTL_MS + 1000);
    const page = SIGN_IN_PAGES[provider];
    if (isHostRuntime) {
      try {
        await invokeHost('plugin:opener|open_url', { url: page });
      } catch {
        cancelPendingSignIn();
        clearTimeout(deadline.current);
        setBusy((current) => ({ ...current, [provider]: false }));
        tellSignIn('browserFailed');
      }
      return;
    }
    popup.current = window.open(page, POPUP_NAMES[provider], POPUP_FEATURES);
    if (!popup.current) {
      cancelPendingSignIn();
      clearTimeout(deadline.current);
      setBusy((current) => ({ ...current, [provider]: false }));
      tellSignIn('browserFailed');
    }
  }, []);

  return { busy, notice, start };
}
