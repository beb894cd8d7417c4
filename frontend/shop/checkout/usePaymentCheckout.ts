import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { getSocket, subscribeSocket } from '../../realtime/socket';
import { getApiErrorReason } from '../../session/apiErrors';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { namesOtherSale, reportsSale } from '../paymentPayloads';
import { paymentService } from '../paymentService';
import { rememberCheckout, type StartedCheckout } from '../startedCheckouts';
import { useSubscriptionStore } from '../useSubscriptionStore';
import { checkoutAddress } from './checkoutAddress';
import { SUCCESS_CLOSE_MS, WAIT_SECONDS, startCheckoutWait } from './checkoutWait';
import { openCheckoutPage } from './openCheckout';
import type { Sale, SaleInput } from './sale';

export type CheckoutPhase = 'confirm' | 'waiting' | 'success' | 'failed' | 'timeout';

interface Callbacks {
  onClose: () => void;
  onSuccess: () => void;
}

/**
 * The checkout dialog's state: asks for a checkout, opens its page, waits for the payment
 * (timers, poll and its own two listeners on the realtime connection) and ends in one phase.
 * Closing stops every timer and listener; nothing calls back after it.
 */
export function usePaymentCheckout(type: SaleInput['type'], sale: Sale, callbacks: Callbacks) {
  const t = useT();
  const [phase, setPhase] = useState<CheckoutPhase>('confirm');
  const [busy, setBusy] = useState(false);
  const [remaining, setRemaining] = useState(WAIT_SECONDS);
  const [purchase, setPurchase] = useState<StartedCheckout>(sale.purchase);
  const socket = useSyncExternalStore(subscribeSocket, getSocket);

  const latest = useRef(callbacks);
  useEffect(() => {
    latest.current = callbacks;
  });
  const closed = useRef(false);
  const stopWait = useRef<() => void>(() => {});
  const successTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const stopEverything = useCallback(() => {
    stopWait.current();
    stopWait.current = () => {};
    if (successTimer.current !== null) clearTimeout(successTimer.current);
    successTimer.current = null;
  }, []);

  const finish = useCallback(
    (next: 'success' | 'failed' | 'timeout') => {
      stopEverything();
      if (!closed.current) setPhase(next);
    },
    [stopEverything],
  );

  const close = useCallback(() => {
    stopEverything();
    if (closed.current) return;
    closed.current = true;
    latest.current.onClose();
  }, [stopEverything]);

  // Unmounting is a close without the callback (a remount, as in development, opens again).
  useEffect(() => {
    closed.current = false;
    return () => {
      closed.current = true;
      stopEverything();
    };
  }, [stopEverything]);

  const pollPlan = purchase.type === 'subscription' ? purchase.planKey : null;
  useEffect(() => {
    if (phase !== 'waiting') return;
    stopWait.current = startCheckoutWait({
      pollPlan,
      poll: async () => {
        const answer = await paymentService.getSubscription();
        // The API's own word on the tier: the page follows it even when the payment's
        // realtime notice never arrives (a connection that was reconnecting meanwhile).
        if (pollPlan && answer?.plan === pollPlan)
          useSubscriptionStore.getState().setPlan(pollPlan);
        return answer;
      },
      onTick: setRemaining,
      onEnd: finish,
    });
    return () => {
      stopWait.current();
      stopWait.current = () => {};
    };
  }, [phase, pollPlan, finish]);

  // The dialog's own listeners, only while it waits; the hook's handlers stay as they are.
  useEffect(() => {
    if (phase !== 'waiting' || !socket) return;
    const onPaid = (payload: unknown) => {
      if (reportsSale(payload, purchase)) finish('success');
    };
    const onFailed = (payload: unknown) => {
      if (!namesOtherSale(payload, purchase)) finish('failed');
    };
    socket.on('payment:success', onPaid);
    socket.on('payment:failed', onFailed);
    return () => {
      socket.off('payment:success', onPaid);
      socket.off('payment:failed', onFailed);
    };
  }, [phase, socket, purchase, finish]);

  useEffect(() => {
    if (phase !== 'success') return;
    successTimer.current = setTimeout(() => {
      successTimer.current = null;
      if (closed.current) return;
      latest.current.onSuccess();
      close();
    }, SUCCESS_CLOSE_MS);
    return () => {
      if (successTimer.current !== null) clearTimeout(successTimer.current);
      successTimer.current = null;
    };
  }, [phase, close]);

  const confirm = useCallback(async () => {
    const failText = t('payment.checkoutError', 'Ödeme sayfası oluşturulamadı');
    setBusy(true);
    try {
      const answer = await paymentService.createCheckout(type, sale.checkoutKey);
      if (closed.current) return;
      const address = checkoutAddress(answer?.checkoutUrl);
      if (!address || !(await openCheckoutPage(address))) {
        if (!closed.current) toast.error(failText);
        return;
      }
      if (closed.current) return;
      const started = { ...sale.purchase, checkoutId: answer.checkoutId || undefined };
      rememberCheckout(started);
      setPurchase(started);
      setPhase('waiting');
    } catch (error) {
      if (!closed.current) toast.error(getApiErrorReason(error) ?? failText);
    } finally {
      if (!closed.current) setBusy(false);
    }
  }, [type, sale, t]);

  return { phase, busy, remaining, confirm, close };
}
