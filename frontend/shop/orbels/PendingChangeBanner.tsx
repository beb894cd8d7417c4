import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { Button } from '../../shell/ui/Button';
import { planName, type PendingPlanChange } from '../plans';
import { useSubscriptionStore } from '../useSubscriptionStore';
import { formatTrDate } from './planButtons';

/** A downgrade that waits for the end of the period, with the button that calls it off. */
export function PendingChangeBanner({ change }: { change: PendingPlanChange }) {
  const cancelPlanChange = useSubscriptionStore((s) => s.cancelPlanChange);
  const fetchSubscription = useSubscriptionStore((s) => s.fetchSubscription);
  const [busy, setBusy] = useState(false);

  const onCancel = async () => {
    setBusy(true);
    try {
      await cancelPlanChange();
      toast.success('Plan düşürme işlemi iptal edildi.');
      void fetchSubscription();
    } catch {
      toast.error('İşlem iptal edilemedi.');
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="orbels__banner orbels__banner--pending">
      <p>
        Planınız <strong>{formatTrDate(change.effectiveDate)}</strong> tarihinde{' '}
        <strong>{planName(change.newPlan)}</strong>
        &apos;a düşürülecek.
      </p>
      <Button variant="secondary" size="sm" disabled={busy} onClick={() => void onCancel()}>
        {busy ? 'İptal ediliyor...' : 'Düşürmeyi İptal Et'}
      </Button>
    </div>
  );
}
