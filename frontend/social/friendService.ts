import { api } from '../session/api';
import type { Friend } from './types';

/** The friends endpoints of the API; errors pass to the caller. */
export const friendService = {
  /** GET "/friends" answers entries that each hold a `friend`; this answers those records. */
  getFriends: async (): Promise<Friend[]> => {
    const { data } = await api.get<Array<{ friend: Friend }>>('/friends');
    return Array.isArray(data) ? data.map((entry) => entry.friend) : [];
  },
};
