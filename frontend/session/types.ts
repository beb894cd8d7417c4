import type { CosmeticItem } from '../profile/cosmetics/types';

export type { CosmeticItem };

/** A user's presence. */
export type UserStatus = 'ONLINE' | 'IDLE' | 'DO_NOT_DISTURB' | 'IN_GAME' | 'OFFLINE';

/** The signed-in or shown user, as GET "/auth/me" answers it (fields in the API's order). */
export interface User {
  id: string;
  email: string;
  username: string;
  displayName: string | null;
  avatarUrl: string | null;
  bio: string | null;
  status: UserStatus;
  customStatus: string | null;
  bannerColor: string | null;
  behaviorScore: number;
  locale: string | null;
  steamId: string | null;
  googleId: string | null;
  hasPassword: boolean;
  needsSetup: boolean;
  activeAvatarDecorationId: string | null;
  activeProfileEffectId: string | null;
  activeNamePlateId: string | null;
  activeNameColorId: string | null;
  activeProfileBannerId: string | null;
  activeChatBubbleId: string | null;
  activeThemeId: string | null;
  activeAvatarDecoration: CosmeticItem | null;
  activeProfileEffect: CosmeticItem | null;
  activeNamePlate: CosmeticItem | null;
  activeNameColor: CosmeticItem | null;
  activeProfileBanner: CosmeticItem | null;
  activeChatBubble: CosmeticItem | null;
}

/** The fields of a user record that say what the user has equipped. */
export const DECORATION_FIELDS = [
  'activeAvatarDecorationId',
  'activeProfileEffectId',
  'activeNamePlateId',
  'activeNameColorId',
  'activeProfileBannerId',
  'activeChatBubbleId',
  'activeThemeId',
  'activeAvatarDecoration',
  'activeProfileEffect',
  'activeNamePlate',
  'activeNameColor',
  'activeProfileBanner',
  'activeChatBubble',
] as const satisfies ReadonlyArray<keyof User>;

/** Every field of `User`, in the API's order. */
export const USER_FIELDS = [
  'id',
  'email',
  'username',
  'displayName',
  'avatarUrl',
  'bio',
  'status',
  'customStatus',
  'bannerColor',
  'behaviorScore',
  'locale',
  'steamId',
  'googleId',
  'hasPassword',
  'needsSetup',
  ...DECORATION_FIELDS,
] as const satisfies ReadonlyArray<keyof User>;

/**
 * The record kept after a form sign-in or registration, and until the next start: only the
 * fields the sign-in answer carries are certain. Everything else may be absent.
 */
export type SessionUser = Pick<User, 'id' | 'email' | 'username' | 'displayName' | 'avatarUrl'> &
  Partial<User>;

export interface AuthTokens {
  accessToken: string;
  refreshToken: string;
}

/** One signed-in device in the sessions list. */
export interface Session {
  id: string;
  deviceInfo?: string;
  ipAddress?: string;
  lastUsedAt: string;
  /** Set by the service on the session the list was asked for with. */
  current?: boolean;
}
