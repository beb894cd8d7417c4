import { api } from '../session/api';
import type { VelmBalance } from './shopTypes';

/** The Velm balance and its transactions; errors pass to the caller. */
export const velmService = {
  getBalance: async () => (await api.get<VelmBalance>('/velm/balance')).data,
  getTransactions: async (page = 1, limit = 20) =>
    (await api.get<unknown>('/velm/transactions', { params: { page, limit } })).data,
};
