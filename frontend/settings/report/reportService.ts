import { api } from '../../session/api';
import type { Report } from './reportTypes';

export const reportService = {
  create: async (report: Report) => (await api.post<unknown>('/reports', report)).data,
};
