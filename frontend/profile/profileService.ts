import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { User, UserStatus } from '../session/types';
import { profileAnswers } from './profileRecords';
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
  getProfile: (userId: string): Promise<UserProfile> =>
    answerOf(profileAnswers.profile, api.get(apiPath`/users/${userId}`), 'GET /users/{id}'),
  getMutualFriends: (userId: string): Promise<MutualFriend[]> =>
    answerOf(
      profileAnswers.mutualFriends,
      api.get(apiPath`/users/${userId}/mutual-friends`),
      'GET /users/{id}/mutual-friends',
    ),
  getMutualServers: (userId: string): Promise<MutualServer[]> =>
    answerOf(
      profileAnswers.mutualServers,
      api.get(apiPath`/users/${userId}/mutual-servers`),
      'GET /users/{id}/mutual-servers',
    ),
  /** Another user's music now playing, or null. */
  getMusicActivity: async (
    platform: MusicPlatform,
    userId: string,
  ): Promise<MusicActivity | null> =>
    (
      await answerOf(
        profileAnswers.otherActivity,
        api.get(apiPath`/platforms/${platform}/users/${userId}/activity`),
        'GET /platforms/{platform}/users/{id}/activity',
      )
    ).activity,
  /** The editor reads the saved record again through `refreshMe`; the answer is not read. */
  updateProfile: async (userId: string, changes: ProfileChanges): Promise<void> => {
    await api.patch(apiPath`/users/${userId}`, changes);
  },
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
    return answerOf(
      profileAnswers.banner,
      api.post('/users/me/banner', form, { headers }),
      'POST /users/me/banner',
    );
  },
  removeBanner: async () => {
    await api.delete('/users/me/banner');
  },
};
