import { registerSocketHandlers } from '../realtime/socketHandlers';
import { useAuthStore } from '../session/useAuthStore';
import { toast } from '../shell/feedback/useToastStore';
import { paymentFieldsOf, purchaseOf } from './paymentPayloads';
import { forgetCheckout, takeStartedCheckout } from './startedCheckouts';
import { useSubscriptionStore } from './useSubscriptionStore';

const PAYMENT_FAILED_TEXT = 'Ödeme başarısız oldu. Lütfen tekrar deneyin.';

async function onPaymentSuccess(payload: unknown): Promise<void> {
  const purchase = purchaseOf(payload);
  if (!purchase) return;
  if (purchase.type === 'velm') {
    toast.success(`${purchase.velmAmount} Velm hesabınıza eklendi! ⚡`);
    await useAuthStore.getState().refreshMe();
    return;
  }
  const announce = () => toast.success(`${purchase.planKey} aboneliğiniz aktifleştirildi! ⭐`);
  const subscription = useSubscriptionStore.getState();
  if (takeStartedCheckout(purchase)) {
    subscription.setPlan(purchase.planKey);
    announce();
    return;
  }
  // A payment this client did not start (another device, an old event): the API tells the plan.
  await subscription.fetchSubscription();
  if (useSubscriptionStore.getState().plan === purchase.planKey) announce();
}

function onPaymentFailed(payload: unknown): void {
  const { checkoutId, reason } = paymentFieldsOf(payload);
  if (checkoutId) forgetCheckout(checkoutId);
  toast.error(reason ?? PAYMENT_FAILED_TEXT);
}

function onSubscriptionCancelled(payload: unknown): void {
  const periodEnd = paymentFieldsOf(payload).currentPeriodEnd;
  useSubscriptionStore.getState().setCancelAtPeriodEnd(true, periodEnd);
  toast.info('Aboneliğiniz dönem sonunda iptal edilecek.');
}

function onSubscriptionExpired(): void {
  const subscription = useSubscriptionStore.getState();
  subscription.setPlan('FREE');
  subscription.setCancelAtPeriodEnd(false, null);
  toast.info('Aboneliğiniz sona erdi. FREE plana geçtiniz.');
}

registerSocketHandlers('shop', {
  'payment:success': onPaymentSuccess,
  'payment:failed': onPaymentFailed,
  'payment:subscription_cancelled': onSubscriptionCancelled,
  'payment:subscription_expired': onSubscriptionExpired,
});
