import { lazy, Suspense } from 'react';
import { useSubscriptionStore } from './useSubscriptionStore';

// The dialog is fetched the first time a plan refusal opens it.
const UpgradeDialog = lazy(() =>
  import('./UpgradeDialog').then((m) => ({ default: m.UpgradeDialog })),
);

/** The upgrade prompt, kept mounted on every route; it shows while a refusal's context is set. */
export function UpgradePrompt() {
  const open = useSubscriptionStore((s) => s.showUpgradePrompt);
  const context = useSubscriptionStore((s) => s.upgradeContext);
  if (!open || !context) return null;
  return (
    <Suspense fallback={null}>
      <UpgradeDialog context={context} />
    </Suspense>
  );
}
