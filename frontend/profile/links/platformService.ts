import { readAnswer } from '../../session/answers';
import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import { profileAnswers } from '../profileRecords';
import type { MusicActivity, RecentGame } from '../types';

// The platform's own path, or another user's when a user id is given.
const base = (platform: string, userId?: string) =>
  userId ? apiPath`/platforms/${platform}/users/${userId}` : apiPath`/platforms/${platform}`;

async function orNull<T>(read: () => Promise<T>): Promise<T | null> {
  try {
    return (await read()) ?? null;
  } catch {
    return null;
  }
}

/** The recent games, or null when they could not be read (for a view that tells the two apart). */
const loadRecentGames = (platform: string, userId?: string): Promise<RecentGame[] | null> =>
  orNull(async () =>
    readAnswer(
      profileAnswers.recentGames,
      (await api.get(`${base(platform, userId)}/recent-games`)).data,
      'GET /platforms/{p}/recent-games',
    ),
  );

/** What linked platforms report. Never throws: a failure reads as nothing. */
export const platformService = {
  getActivity: (platform: string, userId?: string): Promise<MusicActivity | null> =>
    orNull(async () => {
      if (!userId) {
        const { data } = await api.get<unknown>(`${base(platform)}/activity`);
        return data
          ? readAnswer(profileAnswers.activity, data, 'GET /platforms/{p}/activity')
          : null;
      }
      const { data } = await api.get<unknown>(`${base(platform, userId)}/activity`);
      return readAnswer(
        profileAnswers.otherActivity,
        data,
        'GET /platforms/{p}/users/{id}/activity',
      ).activity;
    }),
  getRecentGames: async (platform: string, userId?: string): Promise<RecentGame[]> =>
    (await loadRecentGames(platform, userId)) ?? [],
  loadRecentGames,
  getGameStats: (platform: string, gameId: string, userId?: string) =>
    orNull(
      async () =>
        (
          await api.get<Record<string, unknown>>(
            `${base(platform, userId)}${apiPath`/stats/${gameId}`}`,
          )
        ).data,
    ),
  getAchievements: (platform: string, gameId: string, userId?: string) =>
    orNull(
      async () =>
        (
          await api.get<Record<string, unknown>>(
            `${base(platform, userId)}${apiPath`/achievements/${gameId}`}`,
          )
        ).data,
    ),
};
