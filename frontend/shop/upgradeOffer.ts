import type { UpgradeContext } from '../session/api';
import {
  PLAN_LIMITS,
  PLAN_ORDER,
  UNLIMITED,
  planRank,
  type PlanLimits,
  type SubscriptionPlan,
} from './plans';

type NumberField = {
  [K in keyof PlanLimits]: PlanLimits[K] extends number ? K : never;
}[keyof PlanLimits];
type FlagField = {
  [K in keyof PlanLimits]: PlanLimits[K] extends boolean ? K : never;
}[keyof PlanLimits];

/** The numeric limits a refusal may name. */
const NUMBER_FIELDS = [
  'maxOwnedServers',
  'maxJoinedServers',
  'maxMembers',
  'maxChannels',
  'maxUploadSizeMB',
  'dailyUploadLimitMB',
  'monthlyUploadLimitMB',
  'maxServerEmojis',
  'maxServerStickers',
  'maxBoostsPerServer',
] as const satisfies readonly NumberField[];
/** The limits that a plan either includes or not. */
const FLAG_FIELDS = [
  'animatedAvatar',
  'profileBanner',
  'canUseAnimatedStickers',
] as const satisfies readonly FlagField[];

/** The limits a refusal may name that the prompt shows in the user's language. */
export const LIMIT_NAMES = [...NUMBER_FIELDS, ...FLAG_FIELDS, 'orbelsExclusive'] as const;
export type LimitName = (typeof LIMIT_NAMES)[number];

type NumberLimit = (typeof NUMBER_FIELDS)[number];
type FlagLimit = (typeof FLAG_FIELDS)[number];

const MEGABYTES: readonly NumberField[] = [
  'maxUploadSizeMB',
  'dailyUploadLimitMB',
  'monthlyUploadLimitMB',
];

const isNumberField = (code: string): code is NumberLimit =>
  (NUMBER_FIELDS as readonly string[]).includes(code);
const isFlagField = (code: string): code is FlagLimit =>
  (FLAG_FIELDS as readonly string[]).includes(code);
export const isLimitName = (code: string): code is LimitName =>
  (LIMIT_NAMES as readonly string[]).includes(code);

/** A limit as the prompt shows it: a number, "unlimited", or whether the plan includes it. */
export type LimitValue =
  | { kind: 'number'; value: number; unit: '' | 'MB' }
  | { kind: 'unlimited' }
  | { kind: 'flag'; included: boolean }
  | { kind: 'text'; text: string };

/** What the prompt offers: the limit that applied, and the plan that lifts it with its own. */
export interface UpgradeOffer {
  /** The limit's key under "monetization.limits.", or null for one the app does not know. */
  limit: LimitName | null;
  current: LimitValue;
  plan: SubscriptionPlan | null;
  planLimit: LimitValue | null;
}

const exceeds = (value: number, limit: number) =>
  value === UNLIMITED || (limit !== UNLIMITED && value > limit);

const numberValue = (field: NumberField, value: number): LimitValue =>
  value === UNLIMITED
    ? { kind: 'unlimited' }
    : { kind: 'number', value, unit: MEGABYTES.includes(field) ? 'MB' : '' };

const textValue = (text: string): LimitValue => ({ kind: 'text', text });

/**
 * The prompt's content for a refusal, seen by a user of `plan`: the lowest plan whose limit is
 * higher than the one that applied (the refusal's `current`, else the user's own plan's), with
 * that plan's number. A refusal of a feature a plan includes or not offers the lowest plan above
 * the user's that includes it; one the app does not know, the next plan up with the refusal's
 * own values.
 */
export function upgradeOffer(context: UpgradeContext, plan: SubscriptionPlan): UpgradeOffer {
  const code = context.feature;
  const higher = PLAN_ORDER.filter((p) => planRank(p) > planRank(plan));
  if (isNumberField(code)) {
    const given = context.currentLimit.trim() === '' ? NaN : Number(context.currentLimit);
    const current = Number.isFinite(given) ? given : PLAN_LIMITS[plan][code];
    const lifts = PLAN_ORDER.find((p) => exceeds(PLAN_LIMITS[p][code], current)) ?? null;
    return {
      limit: code,
      current: numberValue(code, current),
      plan: lifts,
      planLimit: lifts && numberValue(code, PLAN_LIMITS[lifts][code]),
    };
  }
  if (isFlagField(code)) {
    const lifts = higher.find((p) => PLAN_LIMITS[p][code]) ?? null;
    return {
      limit: code,
      current: { kind: 'flag', included: false },
      plan: lifts,
      planLimit: lifts && { kind: 'flag', included: true },
    };
  }
  const next = higher[0] ?? null;
  if (code === 'orbelsExclusive') {
    return {
      limit: code,
      current: { kind: 'flag', included: false },
      plan: next,
      planLimit: next && { kind: 'flag', included: true },
    };
  }
  return {
    limit: null,
    current: textValue(context.currentLimit),
    plan: next,
    planLimit: next && textValue(context.upgradeLimit),
  };
}
