import { Suspense, type ReactNode } from 'react';
import { Navigate } from 'react-router-dom';
import { useAuthStore } from '../../session/useAuthStore';
import { useBootstrapStatus } from '../../session/useSessionBootstrap';
import { SessionConnecting } from './lazyPages';
import './routes.css';

/** The empty area shown while a session or a screen's code loads. */
export function EmptyArea() {
  return <div className="route-empty" />;
}

/**
 * Signed-in screens: an empty area while the session loads, else the sign-in screen. A session
 * whose user record has not come yet (the service cannot be reached) shows the connection's
 * state rather than screens with nobody in them.
 */
export function ProtectedRoute({ children }: { children: ReactNode }) {
  const isLoading = useAuthStore((s) => s.isLoading);
  const isAuthenticated = useAuthStore((s) => s.isAuthenticated);
  const hasUser = useAuthStore((s) => s.user !== null);
  const status = useBootstrapStatus();
  if (isLoading) return <EmptyArea />;
  if (!isAuthenticated) return <Navigate to="/login" replace />;
  if (!hasUser) {
    return (
      <Suspense fallback={<EmptyArea />}>
        <SessionConnecting
          unreachable={status.unreachable}
          retryAt={status.retryAt}
          onRetry={status.retryNow}
        />
      </Suspense>
    );
  }
  return <>{children}</>;
}

/** Sign-in screens: a signed-in user goes home unless the account still needs its set-up. */
export function PublicOnlyRoute({ children }: { children: ReactNode }) {
  const isAuthenticated = useAuthStore((s) => s.isAuthenticated);
  const user = useAuthStore((s) => s.user);
  if (isAuthenticated && user === null) return <EmptyArea />;
  if (isAuthenticated && user?.needsSetup !== true) return <Navigate to="/" replace />;
  return <>{children}</>;
}
