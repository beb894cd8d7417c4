import { api } from '../session/api';

/** The Velm balance; errors pass to the caller. */
export const velmService = {
  getBalance: async () => (await api.get<{ balance: number }>('/velm/balance')).data,
};
