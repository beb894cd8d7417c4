// Loaded the first time a payment is needed (dynamic import), so the checkout code stays out of
// the application's first script.
import { api } from '../session/api';
import type { PlanChangeResult, Subscription, SubscriptionPlan } from './plans';

export type CheckoutType = 'velm' | 'subscription';

/** The answer of a checkout request: the outside payment page and the checkout's id. */
export interface CheckoutAnswer {
  checkoutUrl?: string;
  checkoutId?: string;
}

/** Payments, checkouts and billing records; every method but `getSubscription` lets errors through. */
export const paymentService = {
  purchaseVelm: async (packageId: string) =>
    (await api.post<CheckoutAnswer>('/payments/velm/purchase', { packageId })).data,
  createSubscriptionPayment: async (plan: SubscriptionPlan) =>
    (await api.post<CheckoutAnswer>('/payments/subscription/create', { plan })).data,
  createCheckout: async (type: CheckoutType, planKey: string) =>
    (await api.post<CheckoutAnswer>('/payments/checkout', { type, planKey })).data,
  /** The subscription, or null when it could not be read. */
  getSubscription: async (): Promise<Subscription | null> => {
    try {
      return (await api.get<Subscription>('/subscription/me')).data;
    } catch {
      return null;
    }
  },
  cancelSubscription: async () => (await api.post<unknown>('/payments/subscription/cancel')).data,
  reactivateSubscription: async () =>
    (await api.post<unknown>('/payments/subscription/reactivate')).data,
  changeSubscriptionPlan: async (newPlan: SubscriptionPlan) =>
    (await api.post<PlanChangeResult>('/payments/subscription/change', { newPlan })).data,
  cancelPlanChange: async () =>
    (await api.post<unknown>('/payments/subscription/cancel-change')).data,
  getPaymentHistory: async (page = 1, limit = 20) =>
    (await api.get<unknown>('/payments/history', { params: { page, limit } })).data,
  getBillingInfo: async () => (await api.get<unknown>('/payments/billing')).data,
  saveBillingInfo: async (info: Record<string, unknown>) =>
    (await api.post<unknown>('/payments/billing', info)).data,
};

export type PaymentService = typeof paymentService;
