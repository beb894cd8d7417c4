import { recordOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { parseList, v } from '../shell/records/check';
import { friendRequestSchema, friendSchema } from './records';
import type { Friend, FriendRequest } from './types';

/** GET "/friends" answers entries that each hold a `friend`; an entry without one is dropped. */
const friendEntrySchema = v.pipe(
  v.object({ friend: friendSchema }),
  v.transform((entry) => entry.friend),
);

const friendsOf = (data: unknown, what: string): Friend[] =>
  parseList(friendEntrySchema, data, what);

/** The friends endpoints of the API; errors pass to the caller. */
export const friendService = {
  /** The friends' records, read out of their entries. */
  getFriends: async (): Promise<Friend[]> =>
    friendsOf((await api.get('/friends')).data, 'GET /friends'),
  getOnlineFriends: async (): Promise<Friend[]> =>
    friendsOf((await api.get('/friends/online')).data, 'GET /friends/online'),
  /** The requests the user received or sent that are still open. */
  getPendingRequests: async (): Promise<FriendRequest[]> =>
    parseList(
      friendRequestSchema,
      (await api.get('/friends/pending')).data,
      'GET /friends/pending',
    ),
  /** The created request; undefined when the answer is malformed (the request was still sent). */
  sendRequest: (username: string): Promise<FriendRequest | undefined> =>
    recordOf(
      friendRequestSchema,
      api.post('/friends/request', { username }),
      'POST /friends/request',
    ),
  acceptRequest: async (requestId: string): Promise<unknown> =>
    (await api.post<unknown>(apiPath`/friends/accept/${requestId}`)).data,
  rejectRequest: async (requestId: string): Promise<unknown> =>
    (await api.post<unknown>(apiPath`/friends/reject/${requestId}`)).data,
  removeFriend: async (userId: string): Promise<void> => {
    await api.delete(apiPath`/friends/${userId}`);
  },
  blockUser: async (userId: string): Promise<void> => {
    await api.post(apiPath`/friends/block/${userId}`);
  },
};
