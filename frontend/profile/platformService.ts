import { api } from '../session/api';
import { apiPath } from '../session/apiPath';

/** What a music platform reports as playing. */
export interface MusicActivity {
  isPlaying: boolean;
  progressMs?: number;
  durationMs?: number;
  imageUrl?: string | null;
  /** The track's title. */
  gameName?: string | null;
  details?: string | null;
  state?: string | null;
  trackUrl?: string | null;
}

/** One of a platform's recently played games. */
export interface RecentGame {
  appId: string | number;
  name: string;
  iconUrl?: string | null;
  playtimeMinutes: number;
}

const base = (platform: string, userId?: string) =>
  userId ? apiPath`/platforms/${platform}/users/${userId}` : apiPath`/platforms/${platform}`;

/** What the linked platforms report; reads answer nothing rather than fail. */
export const platformService = {
  getActivity: async (platform: string, userId?: string): Promise<MusicActivity | null> => {
    try {
      const { data } = await api.get<MusicActivity | { activity: MusicActivity | null }>(
        `${base(platform, userId)}/activity`,
      );
      if (userId) return (data as { activity?: MusicActivity | null })?.activity ?? null;
      return (data as MusicActivity) ?? null;
    } catch {
      return null;
    }
  },
  getRecentGames: async (platform: string, userId?: string): Promise<RecentGame[]> => {
    try {
      const { data } = await api.get<RecentGame[]>(`${base(platform, userId)}/recent-games`);
      return Array.isArray(data) ? data : [];
    } catch {
      return [];
    }
  },
};
