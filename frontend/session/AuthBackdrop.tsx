import type { MouseEvent, ReactNode } from 'react';
import { hostWindow, isHostRuntime } from '../shell/host/host';
import type { SignInNotice } from './pendingSignIn';
import { useT } from '../shell/i18n/useT';
import { CloseIcon } from '../shell/ui/icons';
import { Tooltip } from '../shell/ui/Tooltip';
import './session.css';

const PARTICLES = Array.from({ length: 14 }, (_, i) => i);

// A press on the page itself (not on a control) moves the host window.
function startDrag(event: MouseEvent<HTMLDivElement>) {
  if (!isHostRuntime || event.button !== 0) return;
  const target = event.target as HTMLElement;
  // A press on the page's scroll bar scrolls it.
  const page = event.currentTarget;
  if (event.clientX - page.getBoundingClientRect().left >= page.clientWidth) return;
  if (target.closest('button, a, input, label, textarea, select, [role="group"]')) return;
  void hostWindow.startDragging().catch(() => {});
}

function closeWindow() {
  if (isHostRuntime) void hostWindow.close().catch(() => {});
  else window.close();
}

/** The sign-in and registration page: dark backdrop, icon, title, close button, the card. */
export function AuthBackdrop({ subtitle, children }: { subtitle: string; children: ReactNode }) {
  const t = useT();
  return (
    <div className="auth-page" onMouseDown={startDrag}>
      <div className="auth-page__particles" aria-hidden="true">
        {PARTICLES.map((i) => (
          <span key={i} className="auth-page__particle" />
        ))}
      </div>
      {/* The corner is the tooltip's anchor too, so that its tip stands beside the button. */}
      <div className="auth-page__close">
        <Tooltip content={t('common.close')} position="left">
          <button
            type="button"
            className="icon-button auth-page__close-button"
            aria-label={t('common.close')}
            onClick={closeWindow}
          >
            <CloseIcon size={18} />
          </button>
        </Tooltip>
      </div>
      <main className="auth-card">
        <header className="auth-card__header">
          <img className="auth-card__logo" src="/favicon.png" alt="" />
          <h1 className="auth-card__title">BRIVAN</h1>
          <p className="auth-card__subtitle">{subtitle}</p>
        </header>
        {children}
      </main>
    </div>
  );
}

/** The general error box above a form. */
export function GeneralError({ text }: { text?: string }) {
  return text ? (
    <div className="auth-error" role="alert">
      {text}
    </div>
  ) : null;
}

/** What the sign-in screens say of the last browser sign-in, if anything. */
export function useSignInNoticeText(notice: SignInNotice | null): string | undefined {
  const t = useT();
  switch (notice) {
    case 'expired':
      return t(
        'auth.browserSignInExpired',
        'The browser sign-in took too long and has expired. Press Google or Steam to start again.',
      );
    case 'browserFailed':
      return t(
        'auth.browserOpenFailed',
        'The browser could not be opened. Check that a default browser is set, then press Google or Steam again.',
      );
    case 'startAgain':
      return t(
        'auth.browserSignInStartAgain',
        'This sign-in was started before Brivan was closed. Press Google or Steam to start it again.',
      );
    default:
      return undefined;
  }
}
