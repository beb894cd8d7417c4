import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import type { BoostStatus } from '../shopTypes';

/** A server's boosts; errors pass to the caller. */
export const boostService = {
  getStatus: async (serverId: string) =>
    (await api.get<BoostStatus>(apiPath`/servers/${serverId}/boost`)).data,
  checkBoost: async (serverId: string) =>
    (await api.get<unknown>(apiPath`/servers/${serverId}/boost/check`)).data,
  purchaseBoost: async (serverId: string): Promise<void> => {
    await api.post<unknown>(apiPath`/servers/${serverId}/boost`);
  },
};
