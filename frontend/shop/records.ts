import {
  MAX_ID,
  MAX_LABEL,
  filledText,
  isoDateOr,
  optional,
  orNull,
  text,
  object,
  v,
} from '../shell/records/check';

/** The longest failure reason shown in a toast. */
export const MAX_REASON = 500;

/**
 * The fields a payment event names. The event itself is the news (a payment went through or
 * failed), so a payload of any other shape reads as naming nothing, and each malformed field
 * as absent.
 */
export const paymentEventSchema = v.fallback(
  object({
    type: orNull(text(MAX_LABEL)),
    planKey: orNull(text(MAX_LABEL)),
    velmAmount: orNull(v.pipe(v.number(), v.finite())),
    checkoutId: optional(filledText(MAX_ID)),
    reason: optional(filledText(MAX_REASON)),
    currentPeriodEnd: isoDateOr(null),
  }),
  { type: null, planKey: null, velmAmount: null, currentPeriodEnd: null },
);

export type PaymentEvent = v.InferOutput<typeof paymentEventSchema>;
