import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { PLAN_LIMITS, formatPrice, planName, type SubscriptionPlan } from '../plans';
import { useSubscriptionStore } from '../useSubscriptionStore';
import { formatTrDate } from './planButtons';

export interface PlanChange {
  kind: 'upgrade' | 'downgrade';
  target: Exclude<SubscriptionPlan, 'FREE'>;
}

interface PlanChangeDialogProps {
  change: PlanChange;
  currentPlan: string;
  currentPeriodEnd: string | null;
  onClose: () => void;
}

/** Confirms an upgrade (charged and active at once) or a downgrade (at the end of the period). */
export function PlanChangeDialog({
  change,
  currentPlan,
  currentPeriodEnd,
  onClose,
}: PlanChangeDialogProps) {
  const changePlan = useSubscriptionStore((s) => s.changePlan);
  const fetchSubscription = useSubscriptionStore((s) => s.fetchSubscription);
  const [busy, setBusy] = useState(false);
  const upgrade = change.kind === 'upgrade';
  const currentName = planName(currentPlan);
  const newName = planName(change.target);
  // Nothing closes the dialog while its request runs.
  const close = () => {
    if (!busy) onClose();
  };

  const confirm = async () => {
    setBusy(true);
    try {
      const result = await changePlan(change.target);
      toast.success(
        result.isUpgrade
          ? `Planınız ${newName}'a yükseltildi!`
          : `Planınız ${formatTrDate(result.effectiveDate)} tarihinde ${newName}'a düşürülecek.`,
      );
      onClose();
      void fetchSubscription();
    } catch {
      toast.error('Plan değişikliği başarısız oldu.');
      setBusy(false);
    }
  };

  return (
    <Modal open onClose={close} width="sm" title={upgrade ? 'Plan Yükseltme' : 'Plan Düşürme'}>
      <div className="plan-change">
        <p>
          Planınız <strong>{currentName}</strong>&apos;dan <strong>{newName}</strong>&apos;a{' '}
          {upgrade ? 'yükseltilecek' : 'düşürülecek'}.
        </p>
        {upgrade ? (
          <>
            <p>
              Yeni fiyat:{' '}
              <strong>{`${formatPrice(PLAN_LIMITS[change.target].priceKurus)}/ay`}</strong>
            </p>
            <p className="plan-change__note">
              Fiyat farkı hemen tahsil edilecek ve yeni plan anında aktif olacak.
            </p>
          </>
        ) : (
          <>
            <p>
              Değişiklik mevcut dönem sonunda{' '}
              <strong>{`(${currentPeriodEnd ? formatTrDate(currentPeriodEnd) : '—'})`}</strong>{' '}
              geçerli olacak.
            </p>
            <p className="plan-change__note">
              Bu tarihe kadar {currentName} avantajlarınız devam edecek.
            </p>
          </>
        )}
        <div className="plan-change__buttons">
          <Button variant="secondary" disabled={busy} onClick={close}>
            Vazgeç
          </Button>
          <Button loading={busy} onClick={() => void confirm()}>
            {busy ? 'İşleniyor...' : 'Devam Et'}
          </Button>
        </div>
      </div>
    </Modal>
  );
}
