import {
  MAX_ID,
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  filledText,
  flagOr,
  id,
  integerOr,
  isoDateOr,
  mapOf,
  nullable,
  text,
  v,
} from '../../shell/records/check';
import type { CosmeticItem, StyleConfig } from './types';

/** The drawing parameters of an item: CSS texts by key, each bounded; other values are left out. */
export const styleConfigSchema = v.pipe(
  mapOf(text(MAX_URL), 64),
  v.transform((entries) => entries as StyleConfig),
);

/** One cosmetic item; a type or rarity this build does not know is kept as text. */
export const cosmeticItemSchema = v.object({
  id: id(),
  type: filledText(MAX_LABEL),
  name: text(MAX_NAME),
  description: nullable(text(MAX_TEXT)),
  rarity: v.fallback(v.optional(text(MAX_LABEL), 'COMMON'), 'COMMON'),
  velmPrice: integerOr(0, Number.MAX_SAFE_INTEGER, null),
  isOrbelsExclusive: flagOr(false),
  createdAt: isoDateOr(undefined),
  imageUrl: nullable(text(MAX_URL)),
  styleConfig: nullable(styleConfigSchema),
  cssData: nullable(text(MAX_ID * 8)),
}) satisfies v.GenericSchema<unknown, CosmeticItem>;

/** An equipped cosmetic of a user summary: null when absent or malformed. */
export const equippedSchema = nullable(cosmeticItemSchema);
