import { planRank, type SubscriptionPlan } from '../plans';

export type CardButtonKind = 'current' | 'subscribe' | 'upgrade' | 'downgrade';

/** What a tier card's button does against the current plan. */
export function cardButtonKind(tier: SubscriptionPlan, current: string): CardButtonKind {
  if (tier === current) return 'current';
  if (current === 'FREE') return 'subscribe';
  return planRank(tier) > planRank(current) ? 'upgrade' : 'downgrade';
}

const DATE_ONLY = /^\d{4}-\d{2}-\d{2}$/;

/**
 * A date text of the API as a Turkish date ("01.07.2025"); a text that is no date stays. A bare
 * date names that calendar day wherever the user is.
 */
export function formatTrDate(text: string): string {
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  return date.toLocaleDateString('tr-TR', DATE_ONLY.test(text) ? { timeZone: 'UTC' } : undefined);
}
