import { PLAN_NAMES } from '../../../shop/plans';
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
      <div className="home-card__big">{PLAN_NAMES[plan] ?? plan}</div>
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
