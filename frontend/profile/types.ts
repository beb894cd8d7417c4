import type { CosmeticItem, User, UserStatus } from '../session/types';
import type { LinkedAccount } from './connections';
import type { FeaturedMatch } from './featuredMatchService';

export type { FeaturedMatch } from './featuredMatchService';
export type { LinkedAccount } from './connections';

/** A favourite game on a profile; the one with `isFeatured` is the highlighted game. */
export interface FavoriteGame {
  id: string;
  gameName: string;
  coverUrl?: string | null;
  isFeatured?: boolean;
  quote?: string | null;
}

/** A user as GET "/users/{userId}" shows them. */
export type UserProfile = Omit<User, 'email' | 'status'> & {
  email?: string;
  status: UserStatus | (string & {});
  createdAt?: string | null;
  bannerUrl?: string | null;
  currentActivity?: string | null;
  currentActivityDetails?: string | null;
  connections?: LinkedAccount[] | null;
  featuredMatches?: Array<FeaturedMatch & { id?: string }> | null;
  favoriteGames?: FavoriteGame[] | null;
};

/** What a music platform reports as playing. */
export interface MusicActivity {
  isPlaying?: boolean;
  progressMs?: number | null;
  durationMs?: number | null;
  imageUrl?: string | null;
  /** The track title. */
  gameName?: string | null;
  details?: string | null;
  state?: string | null;
  trackUrl?: string | null;
}

/** One of a platform's recent games. */
export interface RecentGame {
  appId: string;
  name: string;
  iconUrl?: string | null;
  playtimeMinutes?: number;
}

/** A friend both users share. */
export interface MutualFriend {
  id: string;
  username: string;
  displayName?: string | null;
  avatarUrl?: string | null;
  status?: UserStatus | (string & {});
  activeAvatarDecoration?: CosmeticItem | null;
  activeNameColor?: CosmeticItem | null;
  activeNamePlate?: CosmeticItem | null;
}

/** A server both users belong to. */
export interface MutualServer {
  id: string;
  name: string;
  iconUrl?: string | null;
  memberCount?: number | null;
}

/** The music platforms whose activity the profile views show. */
export type MusicPlatform = 'spotify' | 'youtube_music';
