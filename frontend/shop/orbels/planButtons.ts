import { planRank, type SubscriptionPlan } from '../plans';

export type CardButtonKind = 'current' | 'subscribe' | 'upgrade' | 'downgrade';

/** What a tier card's button does against the current plan. */
export function cardButtonKind(tier: SubscriptionPlan, current: string): CardButtonKind {
  if (tier === current) return 'current';
  if (current === 'FREE') return 'subscribe';
  return planRank(tier) > planRank(current) ? 'upgrade' : 'downgrade';
}

/** The date text of the API as a Turkish date ("1.07.2025"); a text that is no date stays. */
export function formatTrDate(text: string): string {
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? text : date.toLocaleDateString('tr-TR');
}
