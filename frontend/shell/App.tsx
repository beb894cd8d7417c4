import { Suspense, useCallback, useState } from 'react';
import { Route, Routes } from 'react-router-dom';
import { LoginPage } from '../session/LoginPage';
import { OAuthCallbackPage } from '../session/OAuthCallbackPage';
import { useDeepLinks } from '../session/useDeepLinks';
import { useSessionBootstrap } from '../session/useSessionBootstrap';
import { UpgradePrompt } from '../shop/UpgradePrompt';
import { useSubscriptionAtSignIn } from '../shop/useSubscriptionAtSignIn';
import { ErrorBoundary } from './errors/ErrorBoundary';
import { RegionBoundary } from './errors/RegionBoundary';
import { DialogHost } from './feedback/DialogHost';
import { ToastHost } from './feedback/ToastHost';
import { useFirstPaintMark } from './firstPaint';
import { leaveBeforeQuit } from './composition';
import { useAppGuards } from './guards/useAppGuards';
import { useHostQuit } from './host/useHostQuit';
import { useWindowModeEffect } from './host/useWindowModeEffect';
import { EmptyArea, ProtectedRoute, PublicOnlyRoute } from './routes/guards';
import { ForgotPasswordPage, MainLayout, RegisterPage } from './routes/lazyPages';
import { FailedSplash } from './updates/FailedSplash';
import { SplashScreen } from './updates/SplashScreen';
import { UpdateDialog } from './updates/UpdateDialog';
import { useUpdateChecks } from './updates/useUpdateChecks';

export function App() {
  useSessionBootstrap();
  useDeepLinks();
  useAppGuards();
  useHostQuit(leaveBeforeQuit);

  const [splashVisible, setSplashVisible] = useState(true);
  const hideSplash = useCallback(() => setSplashVisible(false), []);
  useWindowModeEffect(splashVisible);
  useSubscriptionAtSignIn(splashVisible);
  useUpdateChecks();
  useFirstPaintMark();

  return (
    <>
      {splashVisible && (
        <ErrorBoundary fallback={() => <FailedSplash onEnd={hideSplash} />}>
          <SplashScreen onComplete={hideSplash} />
        </ErrorBoundary>
      )}
      <Suspense fallback={<EmptyArea />}>
        <Routes>
          <Route
            path="/login"
            element={
              <PublicOnlyRoute>
                <LoginPage />
              </PublicOnlyRoute>
            }
          />
          <Route
            path="/register"
            element={
              <PublicOnlyRoute>
                <RegisterPage />
              </PublicOnlyRoute>
            }
          />
          <Route
            path="/forgot-password"
            element={
              <PublicOnlyRoute>
                <ForgotPasswordPage />
              </PublicOnlyRoute>
            }
          />
          <Route path="/auth/oauth-callback" element={<OAuthCallbackPage />} />
          <Route
            path="/*"
            element={
              <ProtectedRoute>
                <MainLayout />
              </ProtectedRoute>
            }
          />
        </Routes>
      </Suspense>
      <RegionBoundary region="toasts" silent>
        <ToastHost />
      </RegionBoundary>
      <RegionBoundary region="dialogs" silent>
        <DialogHost />
      </RegionBoundary>
      <RegionBoundary region="update" silent>
        <UpdateDialog />
      </RegionBoundary>
      <RegionBoundary region="upgrade" silent>
        <UpgradePrompt />
      </RegionBoundary>
    </>
  );
}
