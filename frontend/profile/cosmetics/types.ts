/** The slot an item fills; the shop's bundles carry `BUNDLE`. */
export type CosmeticType =
  | 'AVATAR_DECORATION'
  | 'PROFILE_EFFECT'
  | 'NAME_PLATE'
  | 'NAME_COLOR'
  | 'PROFILE_BANNER'
  | 'CHAT_BUBBLE'
  | 'THEME'
  | 'SERVER_BACKGROUND'
  | 'CHANNEL_FRAME'
  | 'BUNDLE';

export type Rarity = 'COMMON' | 'RARE' | 'EPIC' | 'LEGENDARY';

/**
 * The drawing parameters of an item. Which keys mean something depends on the item's type;
 * every key is optional and string values are CSS values used as they are.
 */
export interface StyleConfig {
  // AVATAR_DECORATION
  avatarDecoEffect?: string;
  borderColor?: string;
  borderWidth?: string;
  boxShadow?: string;
  gradient?: string;
  // PROFILE_EFFECT
  effectType?: string;
  // NAME_PLATE
  plateType?: string;
  background?: string;
  borderRadius?: string;
  padding?: string;
  textShadow?: string;
  border?: string;
  animation?: string;
  backgroundSize?: string;
  // NAME_COLOR (also `gradient` and `animation`)
  color?: string;
  // PROFILE_BANNER (also `background`)
  imageUrl?: string;
  cssAnimation?: string;
  borderAccent?: string;
  // CHAT_BUBBLE (also `background`, `border`, `borderRadius`)
  textColor?: string;
  // THEME (also `border`)
  bgPrimary?: string;
  bgSecondary?: string;
  bgTertiary?: string;
  accent?: string;
  accentHover?: string;
  textPrimary?: string;
  textSecondary?: string;
  // SERVER_BACKGROUND
  backgroundEffect?: string;
  // CHANNEL_FRAME
  frameEffect?: string;
}

/** One cosmetic item as the API returns it. */
export interface CosmeticItem {
  id: string;
  type: CosmeticType | (string & {});
  name: string;
  description?: string | null;
  rarity: Rarity | (string & {});
  velmPrice?: number | null;
  isOrbelsExclusive?: boolean;
  createdAt?: string;
  /** Avatar decorations: an overlay drawn over the avatar; banners: the banner picture. */
  imageUrl?: string | null;
  styleConfig?: StyleConfig | null;
  /** A legacy frame preset key, or a CSS class drawn over the avatar. */
  cssData?: string | null;
}

/** A server's equipped decorations. */
export interface ServerDecorations {
  background: CosmeticItem | null;
  channelFrame: CosmeticItem | null;
}
