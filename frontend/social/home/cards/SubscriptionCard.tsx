import { PLAN_BADGE_CLASSES, PLAN_NAMES, isSubscriptionPlan } from '../../../shop/plans';
import '../../../shop/planBadge.css';
import { useSubscriptionStore } from '../../../shop/useSubscriptionStore';

/** A date in the Turkish format. */
const trDate = (iso: string) => {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '' : date.toLocaleDateString('tr-TR');
};

export function SubscriptionCard() {
  const plan = useSubscriptionStore((s) => s.plan) ?? 'FREE';
  const expiresAt = useSubscriptionStore((s) => s.expiresAt);
  const cancelling = useSubscriptionStore((s) => s.cancelAtPeriodEnd);
  const free = plan === 'FREE';
  const chip = free ? 'Ücretsiz' : cancelling ? 'İptal bekliyor' : 'Aktif';
  return (
    <div>
      <div className="home-card__big">
        {isSubscriptionPlan(plan) ? (
          <span className={PLAN_BADGE_CLASSES[plan]}>{PLAN_NAMES[plan]}</span>
        ) : (
          plan
        )}
      </div>
      <div className="home-card__muted">
        {free ? 'Henüz aboneliğiniz yok' : 'Aktif aboneliğiniz'}
      </div>
      <span className="home-chip home-chip--state">{chip}</span>
      {!free && expiresAt && (
        <div className="home-card__muted">
          {cancelling ? 'Bitiş: ' : 'Yenileme: '}
          {trDate(expiresAt)}
        </div>
      )}
    </div>
  );
}
