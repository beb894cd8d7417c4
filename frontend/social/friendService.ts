import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { Friend, FriendRequest } from './types';

type FriendEntries = Array<{ friend?: Friend | null }>;

const friendsOf = (data: FriendEntries): Friend[] =>
  Array.isArray(data)
    ? data.map((entry) => entry?.friend).filter((f): f is Friend => !!f && !!f.id)
    : [];

/** The friends endpoints of the API; errors pass to the caller. */
export const friendService = {
  /** GET "/friends" answers entries that each hold a `friend`; this answers those records. */
  getFriends: async (): Promise<Friend[]> =>
    friendsOf((await api.get<FriendEntries>('/friends')).data),
  getOnlineFriends: async (): Promise<Friend[]> =>
    friendsOf((await api.get<FriendEntries>('/friends/online')).data),
  /** The requests the user received or sent that are still open. */
  getPendingRequests: async (): Promise<FriendRequest[]> => {
    const { data } = await api.get<FriendRequest[]>('/friends/pending');
    return Array.isArray(data) ? data : [];
  },
  sendRequest: async (username: string): Promise<FriendRequest> =>
    (await api.post<FriendRequest>('/friends/request', { username })).data,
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
