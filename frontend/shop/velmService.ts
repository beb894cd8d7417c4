import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { shopAnswers } from './shopRecords';

/** The Velm balance and its transactions; errors pass to the caller. */
export const velmService = {
  getBalance: () => answerOf(shopAnswers.balance, api.get('/velm/balance'), 'GET /velm/balance'),
  getTransactions: async (page = 1, limit = 20) =>
    (await api.get<unknown>('/velm/transactions', { params: { page, limit } })).data,
};
