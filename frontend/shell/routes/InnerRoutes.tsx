import { Suspense } from 'react';
import { Route, Routes } from 'react-router-dom';
import { DmConversation } from '../../social/lazySocialParts';
import { ContentRouter } from './ContentRouter';
import * as Pages from './lazyPages';
import { PageLoader } from './PageLoader';

/** The routes of the main layout's content column. */
export function InnerRoutes() {
  return (
    <Suspense fallback={<PageLoader />}>
      <Routes>
        <Route path="/profile" element={<Pages.ProfilePage />} />
        <Route path="/orbels" element={<Pages.OrbelsPage />} />
        <Route path="/shop" element={<Pages.ShopPage />} />
        <Route path="/lfg" element={<Pages.LfgPage />} />
        <Route path="/legal/distance-sales" element={<Pages.DistanceSalesPage />} />
        <Route path="/legal/pre-information" element={<Pages.PreInformationPage />} />
        <Route path="/legal/kvkk" element={<Pages.KvkkPage />} />
        <Route path="/legal/privacy" element={<Pages.PrivacyPage />} />
        <Route path="/legal/terms" element={<Pages.TermsPage />} />
        <Route path="/legal/cookies" element={<Pages.CookiesPage />} />
        <Route path="/legal/community-guidelines" element={<Pages.CommunityGuidelinesPage />} />
        <Route path="/channels" element={<ContentRouter />} />
        <Route path="/dm" element={<DmConversation />} />
        <Route path="*" element={<ContentRouter />} />
      </Routes>
    </Suspense>
  );
}
