import type { SubscriptionPlan } from '../plans';
import { discountedPrice, isServerItem } from '../catalogue';
import type { CosmeticItem } from '../shopTypes';
import type { User } from '../../session/types';

type WornFields = Partial<Pick<User, `active${string}` & keyof User>>;

// Where the user record names the worn item of each user slot: its id, and the item itself.
const WORN_FIELDS: Record<string, [keyof WornFields, (keyof WornFields)?]> = {
  AVATAR_DECORATION: ['activeAvatarDecorationId', 'activeAvatarDecoration'],
  PROFILE_EFFECT: ['activeProfileEffectId', 'activeProfileEffect'],
  NAME_PLATE: ['activeNamePlateId', 'activeNamePlate'],
  NAME_COLOR: ['activeNameColorId', 'activeNameColor'],
  PROFILE_BANNER: ['activeProfileBannerId', 'activeProfileBanner'],
  CHAT_BUBBLE: ['activeChatBubbleId', 'activeChatBubble'],
  THEME: ['activeThemeId'],
};

/** Whether the user wears this user item now. */
export function isWorn(item: CosmeticItem, user: WornFields | null | undefined): boolean {
  const fields = WORN_FIELDS[item.type];
  if (!fields || !user) return false;
  const [idField, itemField] = fields;
  const worn = itemField ? user[itemField] : undefined;
  return user[idField] === item.id || (typeof worn === 'object' && worn?.id === item.id);
}

export type ItemActionCase = 'owned' | 'locked' | 'affordable' | 'short';

export interface ItemDialogValues {
  price: number | null;
  affordable: boolean;
  locked: boolean;
  serverItem: boolean;
  /** Which action row the dialog shows: the first case that applies. */
  actions: ItemActionCase;
}

export function itemDialogValues(
  item: CosmeticItem,
  {
    owned,
    balance,
    discount,
    plan,
  }: { owned: boolean; balance: number; discount: number; plan: SubscriptionPlan },
): ItemDialogValues {
  const price = discountedPrice(item.velmPrice, discount);
  const affordable = price !== null && balance >= price;
  const locked = !!item.isOrbelsExclusive && plan === 'FREE';
  const actions: ItemActionCase = owned
    ? 'owned'
    : locked
      ? 'locked'
      : affordable
        ? 'affordable'
        : 'short';
  return { price, affordable, locked, serverItem: isServerItem(item), actions };
}
