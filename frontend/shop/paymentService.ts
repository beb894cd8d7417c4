// Loaded the first time a payment is needed (dynamic import), so the checkout code stays out of
// the application's first script.
import { answerOf } from '../session/answers';
import { api } from '../session/api';
import type { Subscription, SubscriptionPlan } from './plans';
import {
  checkoutAnswerSchema,
  planChangeResultSchema,
  subscriptionSchema,
} from './subscriptionRecords';

export type CheckoutType = 'velm' | 'subscription';

const checkout = (path: string, body: unknown) =>
  answerOf(checkoutAnswerSchema, api.post(path, body), `POST ${path}`);

/** Payments, checkouts and billing records; every method but `getSubscription` lets errors through. */
export const paymentService = {
  purchaseVelm: (packageId: string) => checkout('/payments/velm/purchase', { packageId }),
  createSubscriptionPayment: (plan: SubscriptionPlan) =>
    checkout('/payments/subscription/create', { plan }),
  createCheckout: (type: CheckoutType, planKey: string) =>
    checkout('/payments/checkout', { type, planKey }),
  /** The subscription, or null when it could not be read. */
  getSubscription: async (): Promise<Subscription | null> => {
    try {
      return await answerOf(
        subscriptionSchema,
        api.get('/subscription/me'),
        'GET /subscription/me',
      );
    } catch {
      return null;
    }
  },
  cancelSubscription: async () => (await api.post<unknown>('/payments/subscription/cancel')).data,
  reactivateSubscription: async () =>
    (await api.post<unknown>('/payments/subscription/reactivate')).data,
  changeSubscriptionPlan: (newPlan: SubscriptionPlan) =>
    answerOf(
      planChangeResultSchema,
      api.post('/payments/subscription/change', { newPlan }),
      'POST /payments/subscription/change',
    ),
  cancelPlanChange: async () =>
    (await api.post<unknown>('/payments/subscription/cancel-change')).data,
  getPaymentHistory: async (page = 1, limit = 20) =>
    (await api.get<unknown>('/payments/history', { params: { page, limit } })).data,
  getBillingInfo: async () => (await api.get<unknown>('/payments/billing')).data,
  saveBillingInfo: async (info: Record<string, unknown>) =>
    (await api.post<unknown>('/payments/billing', info)).data,
};

export type PaymentService = typeof paymentService;
