import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import type { SubscriptionPlan } from '../plans';
import { useSubscriptionStore } from '../useSubscriptionStore';
import { formatTrDate } from './planButtons';

const TIER_NAME_KEYS = {
  ORBELS: 'orbels.orbels',
  ORBELS_PRO: 'orbels.orbelsPro',
  ORBELS_ULTRA: 'orbels.orbelsUltra',
} as const;

/** Whether a cancelled plan may still be taken back: until its paid period has ended. */
export function canReactivate(periodEnd: string | null, now = Date.now()): boolean {
  if (!periodEnd) return true;
  const end = Date.parse(periodEnd);
  return Number.isNaN(end) || end > now;
}

/**
 * The running paid plan. Cancelling runs at once and says nothing either way; a cancelled plan
 * says when it ends and offers to take the cancellation back until then.
 */
export function ActivePlanBanner({ plan }: { plan: Exclude<SubscriptionPlan, 'FREE'> }) {
  const t = useT();
  const loading = useSubscriptionStore((s) => s.loading);
  const cancelled = useSubscriptionStore((s) => s.cancelAtPeriodEnd);
  const periodEnd = useSubscriptionStore((s) => s.currentPeriodEnd);
  const cancel = useSubscriptionStore((s) => s.cancel);
  const reactivate = useSubscriptionStore((s) => s.reactivate);
  const fetchSubscription = useSubscriptionStore((s) => s.fetchSubscription);
  const [busy, setBusy] = useState(false);

  const run = async (action: () => Promise<void>) => {
    setBusy(true);
    try {
      await action();
      // The answer carries no period end (and the API drops a waiting downgrade with a
      // cancellation): the page shows what the server now holds.
      void fetchSubscription();
    } catch {
      /* the plan stays as it was shown */
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="orbels__banner orbels__banner--active">
      <p>
        {t('orbels.activePlan', 'Active Plan')}: <strong>{t(TIER_NAME_KEYS[plan])}</strong>
        {cancelled && (
          <span className="orbels__ends">
            {' '}
            {periodEnd ? (
              <>
                Aboneliğiniz <strong>{formatTrDate(periodEnd)}</strong> tarihinde sona erecek.
              </>
            ) : (
              'Aboneliğiniz dönem sonunda sona erecek.'
            )}
          </span>
        )}
      </p>
      {!cancelled ? (
        <Button
          variant="secondary"
          size="sm"
          disabled={loading || busy}
          onClick={() => void run(cancel)}
        >
          {t('orbels.cancelSubscription', 'Cancel Subscription')}
        </Button>
      ) : (
        canReactivate(periodEnd) && (
          <Button size="sm" disabled={loading || busy} onClick={() => void run(reactivate)}>
            {busy ? 'İşleniyor...' : 'Aboneliği Yeniden Başlat'}
          </Button>
        )
      )}
    </div>
  );
}
