import { create } from 'zustand';
import { registerUserStore } from '../session/resetRegistry';

export type SubscriptionPlan = 'FREE' | 'ORBELS' | 'ORBELS_PRO' | 'ORBELS_ULTRA';

interface SubscriptionState {
  plan: SubscriptionPlan;
  fetchSubscription: () => Promise<void>;
  reset: () => void;
}

export const useSubscriptionStore = create<SubscriptionState>()((set) => ({
  plan: 'FREE',
  fetchSubscription: () => Promise.resolve(),
  reset: () => set({ plan: 'FREE' }),
}));

registerUserStore(() => useSubscriptionStore.getState().reset());
