import { lazy } from 'react';

// The conversation view and the home dashboard load the first time they show.
export const DmConversation = lazy(() =>
  import('./DmConversation').then((m) => ({ default: m.DmConversation })),
);
export const HomeDashboard = lazy(() =>
  import('./HomeDashboard').then((m) => ({ default: m.HomeDashboard })),
);
