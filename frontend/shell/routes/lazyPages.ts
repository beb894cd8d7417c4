import { lazy } from 'react';

// Pages fetched the first time their route is shown; the legal pages share one module.
const legal = () => import('../../settings/LegalPages');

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
