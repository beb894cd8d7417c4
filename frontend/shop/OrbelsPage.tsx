import { useEffect, useState } from 'react';
import { ActivePlanBanner } from './orbels/ActivePlanBanner';
import { OrbelsFaq } from './orbels/OrbelsFaq';
import { OrbelsHero } from './orbels/OrbelsHero';
import { PendingChangeBanner } from './orbels/PendingChangeBanner';
import { PlanCard, TIER_CARDS } from './orbels/PlanCard';
import { PlanChangeDialog, type PlanChange } from './orbels/PlanChangeDialog';
import { PlanComparison } from './orbels/PlanComparison';
import { VelmSection } from './orbels/VelmSection';
import { PaymentModal } from './PaymentModal';
import { PAID_PLANS, planRank, type SubscriptionPlan } from './plans';
import { useSubscriptionStore } from './useSubscriptionStore';
import './orbels/orbels.css';

type PaidPlan = Exclude<SubscriptionPlan, 'FREE'>;

type Checkout = { type: 'subscription'; plan: PaidPlan } | { type: 'velm'; packageId: string };

const isPaid = (plan: string): plan is PaidPlan => (PAID_PLANS as readonly string[]).includes(plan);

/** The plans page: the user's plan, the three tiers, what they give, Velm and questions. */
export function OrbelsPage() {
  const plan = useSubscriptionStore((s) => s.plan);
  const loading = useSubscriptionStore((s) => s.loading);
  const pendingPlanChange = useSubscriptionStore((s) => s.pendingPlanChange);
  const currentPeriodEnd = useSubscriptionStore((s) => s.currentPeriodEnd);
  const cancelled = useSubscriptionStore((s) => s.cancelAtPeriodEnd);
  const fetchSubscription = useSubscriptionStore((s) => s.fetchSubscription);
  const [checkout, setCheckout] = useState<Checkout | null>(null);
  const [change, setChange] = useState<PlanChange | null>(null);

  useEffect(() => {
    void fetchSubscription();
  }, [fetchSubscription]);

  const choose = (tier: PaidPlan) => {
    if (plan === 'FREE') setCheckout({ type: 'subscription', plan: tier });
    else
      setChange({ kind: planRank(tier) > planRank(plan) ? 'upgrade' : 'downgrade', target: tier });
  };
  const closeCheckout = () => setCheckout(null);

  return (
    <div className="orbels">
      <OrbelsHero />
      {isPaid(plan) && <ActivePlanBanner plan={plan} />}
      {/* A cancelled plan ends with its period: no downgrade waits behind it. */}
      {pendingPlanChange && !cancelled && <PendingChangeBanner change={pendingPlanChange} />}
      <div className="orbels__cards">
        {TIER_CARDS.map((card) => (
          <PlanCard
            key={card.tier}
            card={card}
            currentPlan={plan}
            loading={loading}
            onChoose={choose}
          />
        ))}
      </div>
      <PlanComparison />
      <VelmSection onBuy={(packageId) => setCheckout({ type: 'velm', packageId })} />
      <OrbelsFaq />
      {checkout && (
        <PaymentModal
          key={checkout.type === 'velm' ? checkout.packageId : checkout.plan}
          {...checkout}
          onClose={closeCheckout}
          onSuccess={closeCheckout}
        />
      )}
      {change && (
        <PlanChangeDialog
          change={change}
          currentPlan={plan}
          currentPeriodEnd={currentPeriodEnd}
          onClose={() => setChange(null)}
        />
      )}
    </div>
  );
}
