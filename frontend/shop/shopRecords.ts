// The records of the shop's and the Velm balance's answers: every answer is read through these
// before the shop, the profile editor or a server's decorations see it.
import { cosmeticItemSchema } from '../profile/cosmetics/records';
import {
  MAX_ID,
  MAX_NAME,
  MAX_TEXT,
  id,
  integerOr,
  listOf,
  listOr,
  orNull,
  numberOr,
  optional,
  text,
  v,
} from '../shell/records/check';
import type {
  InventoryEntry,
  ServerDecorations,
  ShopBundle,
  ShopBundleEntry,
  ShopDiscount,
  VelmBalance,
} from './shopTypes';

/** An equipped item, or null when none is (or it is malformed). */
const worn = orNull(cosmeticItemSchema);

/** The most items, bundles or inventory entries one answer lists. */
export const MAX_SHOP_ITEMS = 5000;
const MAX_VELMS = Number.MAX_SAFE_INTEGER;

/** An owned item; the entry counts only with an item id, on itself or on its item. */
export const inventoryEntrySchema = v.pipe(
  v.object({
    id: id(),
    itemId: orNull(id()),
    item: worn,
  }),
  v.check((entry) => !!entry.itemId || !!entry.item),
) satisfies v.GenericSchema<unknown, InventoryEntry>;

const bundleEntrySchema = v.object({
  id: optional(text(MAX_ID)),
  itemId: optional(text(MAX_ID)),
  name: optional(text(MAX_NAME)),
  item: orNull(v.object({ name: optional(text(MAX_NAME)) })),
}) satisfies v.GenericSchema<unknown, ShopBundleEntry>;

export const shopBundleSchema = v.object({
  id: id(),
  name: text(MAX_NAME),
  description: orNull(text(MAX_TEXT)),
  discountPercent: integerOr(0, 100, null),
  velmPrice: integerOr(0, MAX_VELMS, null),
  items: listOr(bundleEntrySchema, null, 200),
}) satisfies v.GenericSchema<unknown, ShopBundle>;

/** The answers of `shopService` and `velmService`, one schema each. */
export const shopAnswers = {
  discount: v.object({
    discountPercent: numberOr(0, 100, null),
  }) satisfies v.GenericSchema<unknown, ShopDiscount>,
  items: listOf(cosmeticItemSchema, MAX_SHOP_ITEMS),
  item: cosmeticItemSchema,
  bundles: listOf(shopBundleSchema, MAX_SHOP_ITEMS),
  inventory: listOf(inventoryEntrySchema, MAX_SHOP_ITEMS),
  serverDecorations: v.object({
    background: worn,
    channelFrame: worn,
  }) satisfies v.GenericSchema<unknown, ServerDecorations>,
  balance: v.object({
    balance: integerOr(0, MAX_VELMS, 0),
  }) satisfies v.GenericSchema<unknown, VelmBalance>,
};
