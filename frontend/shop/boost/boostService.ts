import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import { answerOf } from '../../session/answers';
import { boostStatusSchema } from './boostRecords';

/** A server's boosts; errors pass to the caller. */
export const boostService = {
  getStatus: (serverId: string) =>
    answerOf(
      boostStatusSchema,
      api.get(apiPath`/servers/${serverId}/boost`),
      'GET /servers/{id}/boost',
    ),
  checkBoost: async (serverId: string) =>
    (await api.get<unknown>(apiPath`/servers/${serverId}/boost/check`)).data,
  purchaseBoost: async (serverId: string): Promise<void> => {
    await api.post<unknown>(apiPath`/servers/${serverId}/boost`);
  },
};
