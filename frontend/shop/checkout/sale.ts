import {
  PLAN_LIMITS,
  VELM_PACKAGES,
  isSubscriptionPlan,
  planName,
  velmCheckoutKey,
  type SubscriptionPlan,
} from '../plans';
import type { StartedCheckout } from '../startedCheckouts';

/** What the checkout dialog sells: a Velm package or a tier. */
export type SaleInput =
  { type: 'velm'; packageId: string } | { type: 'subscription'; plan: SubscriptionPlan };

export interface Sale {
  icon: string;
  name: string;
  priceKurus: number;
  /** The key the checkout request names. */
  checkoutKey: string;
  /** The purchase the payment events must report. */
  purchase: StartedCheckout;
}

export function describeSale(input: SaleInput): Sale {
  if (input.type === 'velm') {
    const found = VELM_PACKAGES.find((p) => p.id === input.packageId);
    return {
      icon: '💎',
      name: found?.label ?? input.packageId,
      priceKurus: found?.priceKurus ?? 0,
      checkoutKey: velmCheckoutKey(input.packageId),
      // A package the table lacks has no amount that an event could confirm.
      purchase: { type: 'velm', velmAmount: found?.velmAmount ?? 0 },
    };
  }
  const plan = input.plan;
  return {
    icon: '⭐',
    name: planName(plan),
    priceKurus: isSubscriptionPlan(plan) ? PLAN_LIMITS[plan].priceKurus : 0,
    checkoutKey: plan,
    purchase: { type: 'subscription', planKey: plan },
  };
}
