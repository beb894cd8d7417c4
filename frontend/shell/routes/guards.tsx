import type { ReactNode } from 'react';
import { Navigate } from 'react-router-dom';
import { useAuthStore } from '../../session/useAuthStore';
import './routes.css';

/** The empty area shown while a session or a screen's code loads. */
export function EmptyArea() {
  return <div className="route-empty" />;
}

/** Signed-in screens: an empty area while the session loads, else the sign-in screen. */
export function ProtectedRoute({ children }: { children: ReactNode }) {
  const isLoading = useAuthStore((s) => s.isLoading);
  const isAuthenticated = useAuthStore((s) => s.isAuthenticated);
  if (isLoading) return <EmptyArea />;
  if (!isAuthenticated) return <Navigate to="/login" replace />;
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
