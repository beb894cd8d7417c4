import type { SubscriptionPlan } from '../plans';
import { discountedPrice, isServerItem } from '../catalogue';
import type { CosmeticItem } from '../shopTypes';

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
