import { isSubscriptionPlan } from './plans';
import { samePurchase, type StartedCheckout } from './startedCheckouts';

export const fieldsOf = (payload: unknown): Record<string, unknown> =>
  typeof payload === 'object' && payload !== null ? (payload as Record<string, unknown>) : {};

export const idOf = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

/**
 * The purchase a payment event names: a paid tier, or a positive whole number of Velm. Anything
 * else (an unknown plan, FREE, a broken amount) names nothing.
 */
export function purchaseOf(payload: unknown): StartedCheckout | null {
  const data = fieldsOf(payload);
  const checkoutId = idOf(data.checkoutId);
  if (data.type === 'subscription' && isSubscriptionPlan(data.planKey) && data.planKey !== 'FREE') {
    return { type: 'subscription', planKey: data.planKey, checkoutId };
  }
  const amount = data.velmAmount;
  if (
    data.type === 'velm' &&
    typeof amount === 'number' &&
    Number.isInteger(amount) &&
    amount > 0
  ) {
    return { type: 'velm', velmAmount: amount, checkoutId };
  }
  return null;
}

/** True when a success event reports this sale: the same purchase, and the same id when both carry one. */
export function reportsSale(payload: unknown, sale: StartedCheckout): boolean {
  const purchase = purchaseOf(payload);
  if (!purchase || !samePurchase(sale, purchase)) return false;
  return (
    sale.checkoutId === undefined ||
    purchase.checkoutId === undefined ||
    sale.checkoutId === purchase.checkoutId
  );
}

/**
 * True when a failure event names a purchase other than this sale (another checkout, another
 * kind, tier or amount). An event that names none is taken as this sale's.
 */
export function namesOtherSale(payload: unknown, sale: StartedCheckout): boolean {
  const data = fieldsOf(payload);
  const checkoutId = idOf(data.checkoutId);
  if (checkoutId !== undefined && sale.checkoutId !== undefined && checkoutId !== sale.checkoutId)
    return true;
  if (data.type === undefined || data.type === null) return false;
  if (data.type !== sale.type) return true;
  if (sale.type === 'subscription') {
    return data.planKey !== undefined && data.planKey !== null && data.planKey !== sale.planKey;
  }
  return (
    data.velmAmount !== undefined && data.velmAmount !== null && data.velmAmount !== sale.velmAmount
  );
}
