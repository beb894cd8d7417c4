import {
  MAX_ID,
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  filledText,
  boundedInteger,
  id,
  isoDateOr,
  mapOf,
  nullable,
  optional,
  text,
  object,
  v,
  withoutAbsent,
} from '../../shell/records/check';
import type { CosmeticItem, StyleConfig } from './types';

/** The drawing parameters of an item: CSS texts by key, each bounded; other values are left out. */
export const styleConfigSchema = v.pipe(
  mapOf(text(MAX_URL), 64),
  v.transform((entries) => entries as StyleConfig),
);

/** One cosmetic item; a type or rarity this build does not know is kept as text. */
export const cosmeticItemSchema = object({
  id: id(),
  type: filledText(MAX_LABEL),
  name: text(MAX_NAME),
  description: nullable(text(MAX_TEXT)),
  rarity: v.fallback(v.optional(text(MAX_LABEL), 'COMMON'), 'COMMON'),
  velmPrice: nullable(boundedInteger(0, Number.MAX_SAFE_INTEGER)),
  isOrbelsExclusive: optional(v.boolean()),
  createdAt: isoDateOr(undefined),
  imageUrl: nullable(text(MAX_URL)),
  styleConfig: nullable(styleConfigSchema),
  cssData: nullable(text(MAX_ID * 8)),
}) satisfies v.GenericSchema<unknown, CosmeticItem>;

/** An equipped cosmetic of a user summary: null when absent or malformed. */
export const equippedSchema = nullable(cosmeticItemSchema);

/**
 * "user:decorations_updated": the user and the equipped-item fields that changed. Only those
 * fields are taken, each an id or an item (or null: taken off); a malformed one is left out.
 */
export const decorationsEventSchema = object({
  userId: id(),
  decorations: v.pipe(
    object({
      activeAvatarDecorationId: slotId(),
      activeProfileEffectId: slotId(),
      activeNamePlateId: slotId(),
      activeNameColorId: slotId(),
      activeProfileBannerId: slotId(),
      activeChatBubbleId: slotId(),
      activeThemeId: slotId(),
      activeAvatarDecoration: equippedSchema,
      activeProfileEffect: equippedSchema,
      activeNamePlate: equippedSchema,
      activeNameColor: equippedSchema,
      activeProfileBanner: equippedSchema,
      activeChatBubble: equippedSchema,
    }),
    v.transform(withoutAbsent),
  ),
});

function slotId() {
  return nullable(text(MAX_ID));
}
