import type { Category, Channel } from '../types';

export const UNCATEGORIZED = '__uncategorized__';

export interface DashboardSection {
  /** The category id, or the uncategorised key. */
  key: string;
  category: Category | null;
  channels: Channel[];
}

/** A position that is not a finite number sorts as 0. */
const orderOf = (position: unknown): number =>
  typeof position === 'number' && Number.isFinite(position) ? position : 0;

const byPosition = <T extends { position: number }>(list: readonly T[]): T[] =>
  [...list].sort((a, b) => orderOf(a.position) - orderOf(b.position));

/**
 * The dashboard's sections: the channels without a category first, then one section per
 * category in order, each sorted by position. A channel listed twice shows once; a channel of an
 * unknown category is not shown; a search keeps only the names that contain it.
 */
export function buildSections(
  channels: readonly Channel[],
  categories: readonly Category[],
  search = '',
): DashboardSection[] {
  const seen = new Set<string>();
  const unique = channels.filter((c) => !seen.has(c.id) && seen.add(c.id));
  const needle = search.trim() === '' ? '' : search.toLowerCase();
  const matching = (list: Channel[]) =>
    needle ? list.filter((c) => c.name.toLowerCase().includes(needle)) : list;

  const sections: DashboardSection[] = [];
  const loose = byPosition(unique.filter((c) => !c.categoryId));
  if (loose.length > 0) sections.push({ key: UNCATEGORIZED, category: null, channels: loose });
  for (const category of byPosition(categories)) {
    const inside = byPosition(unique.filter((c) => c.categoryId === category.id));
    if (inside.length > 0) sections.push({ key: category.id, category, channels: inside });
  }
  return sections
    .map((section) => ({ ...section, channels: matching(section.channels) }))
    .filter((section) => section.channels.length > 0);
}

/** The icon a category's header shows for its name. */
export function categoryIcon(name: string): 'gamepad' | 'code' | 'music' | 'grid' {
  const lower = name.toLowerCase();
  if (['oyun', 'game', 'gaming'].some((w) => lower.includes(w))) return 'gamepad';
  if (['yazılım', 'software', 'dev', 'code'].some((w) => lower.includes(w))) return 'code';
  if (['müzik', 'music'].some((w) => lower.includes(w))) return 'music';
  return 'grid';
}
