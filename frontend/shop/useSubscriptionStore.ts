import i18next from 'i18next';
import { create } from 'zustand';
import type { UpgradeContext } from '../session/api';
import { toast } from '../shell/feedback/useToastStore';
import type { PaymentService } from './paymentService';
import type { PendingPlanChange, PlanChangeResult, SubscriptionPlan } from './plans';
import { subscriptionService } from './subscriptionService';

export type { SubscriptionPlan } from './plans';

export type SubscriptionStatus = 'active' | 'cancelled' | 'expired';

interface SubscriptionData {
  plan: SubscriptionPlan;
  expiresAt: string | null;
  cancelAtPeriodEnd: boolean;
  currentPeriodEnd: string | null;
  status: SubscriptionStatus;
  pendingPlanChange: PendingPlanChange | null;
  loading: boolean;
  showUpgradePrompt: boolean;
  upgradeContext: UpgradeContext | null;
}

interface SubscriptionState extends SubscriptionData {
  setPlan: (plan: SubscriptionPlan) => void;
  setCancelAtPeriodEnd: (flag: boolean, periodEnd: string | null) => void;
  showUpgrade: (context: UpgradeContext) => void;
  hideUpgrade: () => void;
  fetchSubscription: () => Promise<void>;
  subscribe: (plan: SubscriptionPlan) => Promise<void>;
  cancel: () => Promise<void>;
  reactivate: () => Promise<void>;
  changePlan: (plan: SubscriptionPlan) => Promise<PlanChangeResult>;
  cancelPlanChange: () => Promise<void>;
  reset: () => void;
}

const empty = (): SubscriptionData => ({
  plan: 'FREE',
  expiresAt: null,
  cancelAtPeriodEnd: false,
  currentPeriodEnd: null,
  status: 'active',
  pendingPlanChange: null,
  loading: true,
  showUpgradePrompt: false,
  upgradeContext: null,
});

/** The payment service module, fetched the first time one of its methods is needed. */
const payments = (): Promise<PaymentService> =>
  import('./paymentService').then((m) => m.paymentService);

// Bumped by every reset: an answer that lands after a sign-out belongs to the last account.
let generation = 0;
// Bumped by every change that a realtime notice or a confirmed payment makes: a load asked for
// before it would put back the plan the change has just replaced.
let changes = 0;

/** The signed-in user's plan as the client knows it, and the upgrade prompt's content. */
export const useSubscriptionStore = create<SubscriptionState>()((set) => {
  /**
   * Runs one request of the store: `loading` on entry, the answer's fields on success, only
   * `loading` and a plain error with the fixed text on failure. Nothing is written once the
   * store has been reset meanwhile.
   */
  async function request<T>(
    failure: string,
    call: () => Promise<T>,
    apply: (answer: T) => Partial<SubscriptionData>,
  ): Promise<T> {
    const at = generation;
    set({ loading: true });
    let answer: T;
    try {
      answer = await call();
    } catch {
      if (at === generation) set({ loading: false });
      throw new Error(failure);
    }
    if (at === generation) set({ ...apply(answer), loading: false });
    return answer;
  }

  return {
    ...empty(),

    setPlan: (plan) => {
      changes += 1;
      set({ plan, status: 'active', cancelAtPeriodEnd: false });
    },

    setCancelAtPeriodEnd: (flag, periodEnd) => {
      changes += 1;
      set({
        cancelAtPeriodEnd: flag,
        currentPeriodEnd: periodEnd,
        status: flag ? 'cancelled' : 'active',
      });
    },

    showUpgrade: (context) => {
      set({ showUpgradePrompt: true, upgradeContext: context });
      toast.warning(i18next.t('monetization.upgradeRequired'));
    },

    hideUpgrade: () => set({ showUpgradePrompt: false, upgradeContext: null }),

    fetchSubscription: async () => {
      const at = generation;
      const seen = changes;
      set({ loading: true });
      try {
        const answer = await subscriptionService.getMySubscription();
        if (at !== generation) return;
        if (seen !== changes) {
          set({ loading: false });
          return;
        }
        const plan = answer?.plan || 'FREE';
        set({
          plan,
          expiresAt: answer?.expiresAt ?? null,
          cancelAtPeriodEnd: answer?.cancelAtPeriodEnd ?? false,
          currentPeriodEnd: answer?.currentPeriodEnd ?? answer?.expiresAt ?? null,
          status: answer?.cancelAtPeriodEnd
            ? 'cancelled'
            : answer?.plan === 'FREE'
              ? 'expired'
              : 'active',
          pendingPlanChange: answer?.pendingPlanChange ?? null,
          loading: false,
        });
      } catch {
        // A failed load keeps what the store had and reports nothing.
        if (at === generation) set({ loading: false });
      }
    },

    subscribe: async (plan) => {
      await request(
        'Subscribe failed',
        () => subscriptionService.subscribe(plan),
        (answer) => ({ plan: answer.plan, expiresAt: answer.expiresAt ?? null }),
      );
    },

    cancel: async () => {
      await request('Cancel failed', subscriptionService.cancel, () => ({
        cancelAtPeriodEnd: true,
        status: 'cancelled',
      }));
    },

    reactivate: async () => {
      await request(
        'Reactivate failed',
        async () => (await payments()).reactivateSubscription(),
        () => ({ cancelAtPeriodEnd: false, status: 'active' }),
      );
    },

    changePlan: (plan) =>
      request(
        'Plan change failed',
        async () => (await payments()).changeSubscriptionPlan(plan),
        (answer): Partial<SubscriptionData> =>
          answer.isUpgrade
            ? { plan, pendingPlanChange: null }
            : {
                pendingPlanChange: { newPlan: answer.newPlan, effectiveDate: answer.effectiveDate },
              },
      ),

    cancelPlanChange: async () => {
      await request(
        'Cancel plan change failed',
        async () => (await payments()).cancelPlanChange(),
        () => ({ pendingPlanChange: null }),
      );
    },

    reset: () => {
      generation += 1;
      set(empty());
    },
  };
});
