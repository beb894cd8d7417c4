import { create } from 'zustand';

export type SubscriptionPlan = 'FREE' | 'ORBELS' | 'ORBELS_PRO' | 'ORBELS_ULTRA';

interface SubscriptionState {
  plan: SubscriptionPlan;
  fetchSubscription: () => Promise<void>;
}

export const useSubscriptionStore = create<SubscriptionState>()(() => ({
  plan: 'FREE',
  fetchSubscription: () => Promise.resolve(),
}));
