import { showConfirm } from '../../shell/feedback/useDialogStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import type { SubscriptionPlan } from '../plans';
import { useSubscriptionStore } from '../useSubscriptionStore';

const TIER_NAME_KEYS = {
  ORBELS: 'orbels.orbels',
  ORBELS_PRO: 'orbels.orbelsPro',
  ORBELS_ULTRA: 'orbels.orbelsUltra',
} as const;

/**
 * The running paid plan, and the cancellation that asks first and always says how it went.
 * A cancelled plan says that it ends with the paid period and offers no second cancellation.
 */
export function ActivePlanBanner({ plan }: { plan: Exclude<SubscriptionPlan, 'FREE'> }) {
  const t = useT();
  const loading = useSubscriptionStore((s) => s.loading);
  const cancelled = useSubscriptionStore((s) => s.cancelAtPeriodEnd);
  const cancel = useSubscriptionStore((s) => s.cancel);
  const fetchSubscription = useSubscriptionStore((s) => s.fetchSubscription);

  const onCancel = async () => {
    const confirmed = await showConfirm(
      t('orbels.cancelConfirmTitle'),
      t('orbels.cancelConfirmMessage'),
    );
    if (!confirmed) return;
    try {
      await cancel();
      toast.success(t('orbels.cancelSuccess'));
      // The API drops a waiting downgrade with the cancellation: the page shows what it holds.
      void fetchSubscription();
    } catch {
      toast.error(t('orbels.cancelError'));
    }
  };

  return (
    <div className="orbels__banner orbels__banner--active">
      <p>
        {t('orbels.activePlan')}: <strong>{t(TIER_NAME_KEYS[plan])}</strong>
        {cancelled && <span> {t('orbels.cancelSuccess')}</span>}
      </p>
      {!cancelled && (
        <Button variant="secondary" size="sm" disabled={loading} onClick={() => void onCancel()}>
          {t('orbels.cancelSubscription')}
        </Button>
      )}
    </div>
  );
}
