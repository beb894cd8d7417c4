import { useEffect, useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../i18n/useT';
import { Button } from '../ui/Button';
import { Spinner } from '../ui/Spinner';
import { TitleBar } from './TitleBar';
import { useConnectivityListener, useConnectivityStore } from './useConnectivityStore';
import './layout.css';

/** Whole seconds until `at`, counted down once a second; 0 without a time. */
function useSecondsUntil(at: number | null): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (at === null) return;
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, [at]);
  return at === null ? 0 : Math.max(0, Math.ceil((at - now) / 1000));
}

/**
 * A stored session whose user record the service has not given yet: the window keeps its title
 * bar, says that the service cannot be reached and when it tries again, and lets the user try at
 * once or sign out.
 */
export function SessionConnecting({
  unreachable,
  retryAt,
  onRetry,
}: {
  /** The last attempt found no service to answer. */
  unreachable: boolean;
  /** When the next attempt starts, or null while one runs. */
  retryAt: number | null;
  onRetry: () => void;
}) {
  const t = useT();
  useConnectivityListener();
  const isOnline = useConnectivityStore((s) => s.isOnline);
  const seconds = useSecondsUntil(retryAt);
  const trying = !unreachable || retryAt === null;

  return (
    <div className="session-wait">
      <TitleBar />
      <main className="session-connecting" aria-busy={trying || undefined}>
        <div className="session-connecting__card" role="status">
          {trying ? <Spinner size={28} /> : null}
          <h1 className="session-connecting__title">
            {unreachable
              ? t('session.unreachable', 'Brivan cannot be reached')
              : t('session.connecting', 'Connecting to Brivan...')}
          </h1>
          {unreachable && (
            <p className="session-connecting__text">
              {isOnline
                ? t(
                    'session.unreachableDesc',
                    'You are still signed in. Brivan connects as soon as the service answers.',
                  )
                : t('common.offline')}
            </p>
          )}
          {unreachable && (
            <p className="session-connecting__text">
              {trying
                ? t('session.retrying', 'Trying again...')
                : t('session.retryIn', 'Trying again in {{seconds}}s', { seconds })}
            </p>
          )}
        </div>
        {unreachable && (
          <div className="session-connecting__actions">
            <Button disabled={trying} onClick={onRetry}>
              {t('session.retryNow', 'Try again now')}
            </Button>
            <Button variant="ghost" onClick={() => useAuthStore.getState().logout()}>
              {t('settings.logout')}
            </Button>
          </div>
        )}
      </main>
    </div>
  );
}
