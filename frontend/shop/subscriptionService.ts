import { api } from '../session/api';
import type { SubscriptionPlan, Subscription } from './plans';

/** What a subscribe answers: at least the plan and when it runs out. */
export interface SubscribeResult {
  plan: SubscriptionPlan;
  expiresAt: string | null;
}

/** The user's subscription and plan changes; errors pass to the caller. */
export const subscriptionService = {
  getPlans: async () => (await api.get<unknown>('/subscription/plans')).data,
  getMySubscription: async () => (await api.get<Subscription>('/subscription/me')).data,
  subscribe: async (plan: SubscriptionPlan) =>
    (await api.post<SubscribeResult>('/subscription/subscribe', { plan })).data,
  cancel: async () => (await api.post<unknown>('/subscription/cancel')).data,
  changePlan: async (plan: SubscriptionPlan) =>
    (await api.post<unknown>('/subscription/change', { plan })).data,
};
