import { answerOf } from '../session/answers';
import { api } from '../session/api';
import type { SubscriptionPlan } from './plans';
import { subscribeResultSchema, subscriptionSchema } from './subscriptionRecords';

/** The user's subscription and plan changes; errors pass to the caller. */
export const subscriptionService = {
  getPlans: async () => (await api.get<unknown>('/subscription/plans')).data,
  getMySubscription: () =>
    answerOf(subscriptionSchema, api.get('/subscription/me'), 'GET /subscription/me'),
  subscribe: (plan: SubscriptionPlan) =>
    answerOf(
      subscribeResultSchema,
      api.post('/subscription/subscribe', { plan }),
      'POST /subscription/subscribe',
    ),
  cancel: async () => (await api.post<unknown>('/subscription/cancel')).data,
  changePlan: async (plan: SubscriptionPlan) =>
    (await api.post<unknown>('/subscription/change', { plan })).data,
};
