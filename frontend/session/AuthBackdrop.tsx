import type { MouseEvent, ReactNode } from 'react';
import { hostWindow, isHostRuntime } from '../shell/host/host';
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

/** What the sign-in screens say when a browser sign-in ran out of time. */
export function useExpiredSignInText(expired: boolean): string | undefined {
  const t = useT();
  return expired
    ? t(
        'auth.browserSignInExpired',
        'The browser sign-in took too long and has expired. Press Google or Steam to start again.',
      )
    : undefined;
}
