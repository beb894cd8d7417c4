/** Rank name → the tier number the queue matches on. */
export const RANK_TIERS: Readonly<Record<string, number>> = {
  'Silver I': 1,
  'Silver II': 2,
  'Silver III': 3,
  'Silver IV': 4,
  'Silver Elite': 5,
  'Silver Elite Master': 6,
  'Gold Nova I': 7,
  'Gold Nova II': 8,
  'Gold Nova III': 9,
  'Gold Nova Master': 10,
  'Master Guardian I': 11,
  'Master Guardian II': 12,
  'Master Guardian Elite': 13,
  'Distinguished Master Guardian': 14,
  'Legendary Eagle': 15,
  'Legendary Eagle Master': 16,
  'Supreme Master First Class': 17,
  'Global Elite': 18,
  'Faceit 1-3': 19,
  'Faceit 4-6': 20,
  'Faceit 7-8': 21,
  'Faceit 9-10': 22,
  Bronze: 1,
  Silver: 3,
  Gold: 7,
  Platinum: 11,
  Diamond: 15,
  Master: 17,
  Grandmaster: 19,
  Challenger: 21,
  Iron: 1,
  Ascendant: 16,
  Immortal: 18,
  Radiant: 22,
};

/**
 * The tier sent with a queue entry. The table knows whole rank names only: a name it lacks
 * ("Emerald", a numbered Valorant rank such as "Gold 2") and no rank at all give 0.
 */
export function rankTier(rank: string | null | undefined): number {
  return rank && Object.prototype.hasOwnProperty.call(RANK_TIERS, rank)
    ? (RANK_TIERS[rank] ?? 0)
    : 0;
}
