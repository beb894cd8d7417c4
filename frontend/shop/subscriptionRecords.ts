import {
  flagOr,
  isoDate,
  isoDateOr,
  orNull,
  oneOf,
  requiredOneOf,
  v,
} from '../shell/records/check';
import type { SubscriptionPlan } from './plans';

const PLANS = ['FREE', 'ORBELS', 'ORBELS_PRO', 'ORBELS_ULTRA'] as const satisfies readonly [
  SubscriptionPlan,
  ...SubscriptionPlan[],
];

/**
 * The user's subscription (GET "/subscription/me"). A plan that is absent, empty or unknown is
 * null, which reads as FREE without counting as an expired plan.
 */
export const subscriptionSchema = v.object({
  plan: oneOf(PLANS, null),
  expiresAt: isoDateOr(null),
  cancelAtPeriodEnd: flagOr(false),
  currentPeriodEnd: isoDateOr(null),
  pendingPlanChange: orNull(v.object({ newPlan: requiredOneOf(PLANS), effectiveDate: isoDate() })),
});

/** What a subscribe answers: at least the plan and when it runs out. */
export const subscribeResultSchema = v.object({
  plan: requiredOneOf(PLANS),
  expiresAt: isoDateOr(null),
});

/** A plan change: an upgrade takes effect at once, a downgrade names its plan and date. */
export const planChangeResultSchema = v.variant('isUpgrade', [
  v.object({
    isUpgrade: v.literal(true),
    newPlan: oneOf(PLANS, null),
    effectiveDate: isoDateOr(null),
  }),
  v.object({
    isUpgrade: v.literal(false),
    newPlan: requiredOneOf(PLANS),
    effectiveDate: isoDate(),
  }),
]);

/** The answer of a checkout request: the outside payment page and the checkout's id. */
export const checkoutAnswerSchema = v.object({
  checkoutUrl: v.fallback(v.optional(v.pipe(v.string(), v.maxLength(4096))), undefined),
  checkoutId: v.fallback(v.optional(v.pipe(v.string(), v.maxLength(128))), undefined),
});
