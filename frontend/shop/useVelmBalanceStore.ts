import { create } from 'zustand';
import { velmService } from './velmService';

interface VelmBalanceState {
  /** The last balance the API answered, or null before the first answer. */
  balance: number | null;
  setBalance: (balance: number) => void;
  /** Reads the balance again; a failure keeps the last one. */
  refresh: () => Promise<void>;
  reset: () => void;
}

export const useVelmBalanceStore = create<VelmBalanceState>()((set) => ({
  balance: null,
  setBalance: (balance) => set({ balance }),
  refresh: async () => {
    try {
      const answer = await velmService.getBalance();
      if (typeof answer?.balance === 'number') set({ balance: answer.balance });
    } catch {
      // The shown balance stays until the next answer.
    }
  },
  reset: () => set({ balance: null }),
}));
