import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { User, UserStatus } from '../session/types';
import type {
  MusicActivity,
  MusicPlatform,
  MutualFriend,
  MutualServer,
  UserProfile,
} from './types';

/** The fields the editor saves in one request. */
export type ProfileChanges = Partial<
  Pick<User, 'displayName' | 'username' | 'bio' | 'bannerColor' | 'avatarUrl'>
>;

/** The profile endpoints of the API; errors pass to the caller. */
export const profileService = {
  getProfile: async (userId: string) =>
    (await api.get<UserProfile>(apiPath`/users/${userId}`)).data,
  getMutualFriends: async (userId: string) =>
    (await api.get<MutualFriend[]>(apiPath`/users/${userId}/mutual-friends`)).data,
  getMutualServers: async (userId: string) =>
    (await api.get<MutualServer[]>(apiPath`/users/${userId}/mutual-servers`)).data,
  /** Another user's music now playing, or null. */
  getMusicActivity: async (platform: MusicPlatform, userId: string) =>
    (
      await api.get<{ activity: MusicActivity | null }>(
        apiPath`/platforms/${platform}/users/${userId}/activity`,
      )
    ).data.activity ?? null,
  updateProfile: async (userId: string, changes: ProfileChanges) =>
    (await api.patch<User>(apiPath`/users/${userId}`, changes)).data,
  setStatus: async (userId: string, status: UserStatus) => {
    await api.patch(apiPath`/users/${userId}`, { status });
  },
  setCustomStatus: async (customStatus: string | null) => {
    await api.patch('/users/me/status', { customStatus });
  },
  uploadBanner: async (file: File) => {
    const form = new FormData();
    form.append('file', file);
    const headers = { 'Content-Type': 'multipart/form-data' };
    return (await api.post<{ bannerUrl: string }>('/users/me/banner', form, { headers })).data;
  },
  removeBanner: async () => {
    await api.delete('/users/me/banner');
  },
};
