import type { FeaturedMatch } from '../featuredMatchService';

/** "Perfect" without deaths, else (kills + assists) / deaths with one decimal. */
export function kdaRatio({
  kills,
  deaths,
  assists,
}: Pick<FeaturedMatch, 'kills' | 'deaths' | 'assists'>): string {
  return deaths === 0 ? 'Perfect' : ((kills + assists) / deaths).toFixed(1);
}

/** "7/2/5 — KDA 6.0 · 41 CS · 30dk" */
export function matchLine(match: FeaturedMatch): string {
  const minutes = Math.floor(match.duration / 60);
  return `${match.kills}/${match.deaths}/${match.assists} — KDA ${kdaRatio(match)} · ${match.cs} CS · ${minutes}dk`;
}
