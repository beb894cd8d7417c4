import { v } from '../shell/records/check';
import { isSubscriptionPlan } from './plans';
import { paymentEventSchema, type PaymentEvent } from './records';
import { samePurchase, type StartedCheckout } from './startedCheckouts';

/** The fields of a payment event, each well formed or absent. */
export const paymentFieldsOf = (payload: unknown): PaymentEvent =>
  v.parse(paymentEventSchema, payload);

/**
 * The purchase a payment event names: a paid tier, or a positive whole number of Velm. Anything
 * else (an unknown plan, FREE, a broken amount) names nothing.
 */
export function purchaseOf(payload: unknown): StartedCheckout | null {
  const data = paymentFieldsOf(payload);
  const { checkoutId, velmAmount: amount } = data;
  if (data.type === 'subscription' && isSubscriptionPlan(data.planKey) && data.planKey !== 'FREE') {
    return { type: 'subscription', planKey: data.planKey, checkoutId };
  }
  if (data.type === 'velm' && amount !== null && Number.isSafeInteger(amount) && amount > 0) {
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
  const data = paymentFieldsOf(payload);
  if (data.checkoutId && sale.checkoutId !== undefined && data.checkoutId !== sale.checkoutId)
    return true;
  if (data.type === null) return false;
  if (data.type !== sale.type) return true;
  if (sale.type === 'subscription') return data.planKey !== null && data.planKey !== sale.planKey;
  return data.velmAmount !== null && data.velmAmount !== sale.velmAmount;
}
