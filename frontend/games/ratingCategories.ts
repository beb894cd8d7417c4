/** What teammates are rated on, each from 1 to 5, in the order the dialog shows them. */
export const RATING_CATEGORIES = [
  { id: 'communication', name: 'İletişim', emoji: '🗣️' },
  { id: 'teamplay', name: 'Takım Oyunu', emoji: '🤝' },
  { id: 'skill', name: 'Beceri', emoji: '🎯' },
  { id: 'sportsmanship', name: 'Sportmenlik', emoji: '🏅' },
] as const;

export type RatingCategory = (typeof RATING_CATEGORIES)[number]['id'];

export type RatingScores = Record<RatingCategory, number>;

/** The score of a category nobody chose. */
export const DEFAULT_SCORE = 3;
export const SCORES = [1, 2, 3, 4, 5] as const;
