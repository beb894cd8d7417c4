import { lazy } from 'react';

// Pages fetched the first time their route is shown; the legal pages share one module.
const legal = () => import('../../settings/LegalPages');
const mainLayout = () => import('../layout/MainLayout');

/** The signed-in layout with everything it shows first; fetched early when a session is stored. */
export const MainLayout = lazy(() => mainLayout().then((m) => ({ default: m.MainLayout })));

/** Starts fetching the signed-in layout while the stored session is checked. */
export function preloadMainLayout(): void {
  void mainLayout().catch(() => {
    /* the route's own import tries again and reports */
  });
}

/** A stored session waiting for the service to answer; shown only while it cannot be reached. */
export const SessionConnecting = lazy(() =>
  import('../layout/SessionConnecting').then((m) => ({ default: m.SessionConnecting })),
);

export const RegisterPage = lazy(() =>
  import('../../session/RegisterPage').then((m) => ({ default: m.RegisterPage })),
);
export const ForgotPasswordPage = lazy(() =>
  import('../../session/ForgotPasswordPage').then((m) => ({ default: m.ForgotPasswordPage })),
);

export const ProfilePage = lazy(() =>
  import('../../profile/ProfilePage').then((m) => ({ default: m.ProfilePage })),
);
export const OrbelsPage = lazy(() =>
  import('../../shop/OrbelsPage').then((m) => ({ default: m.OrbelsPage })),
);
export const ShopPage = lazy(() =>
  import('../../shop/ShopPage').then((m) => ({ default: m.ShopPage })),
);
export const LfgPage = lazy(() =>
  import('../../games/LfgPage').then((m) => ({ default: m.LfgPage })),
);
export const DistanceSalesPage = lazy(() =>
  legal().then((m) => ({ default: m.DistanceSalesPage })),
);
export const PreInformationPage = lazy(() =>
  legal().then((m) => ({ default: m.PreInformationPage })),
);
export const KvkkPage = lazy(() => legal().then((m) => ({ default: m.KvkkPage })));
export const PrivacyPage = lazy(() => legal().then((m) => ({ default: m.PrivacyPage })));
export const TermsPage = lazy(() => legal().then((m) => ({ default: m.TermsPage })));
export const CookiesPage = lazy(() => legal().then((m) => ({ default: m.CookiesPage })));
export const CommunityGuidelinesPage = lazy(() =>
  legal().then((m) => ({ default: m.CommunityGuidelinesPage })),
);
