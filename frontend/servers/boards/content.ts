import type { BoardPost, ChecklistItem } from './types';

function parse(content: string | undefined): unknown {
  try {
    return JSON.parse(content ?? '');
  } catch {
    return undefined;
  }
}

/** A poll's options; none when the content is no JSON list. */
export function pollOptions(content: string | undefined): string[] | null {
  const value = parse(content);
  return Array.isArray(value) ? value.map((v) => (typeof v === 'string' ? v : String(v))) : null;
}

/** A checklist's items; none when the content is no JSON list. */
export function checklistItems(content: string | undefined): ChecklistItem[] | null {
  const value = parse(content);
  if (!Array.isArray(value)) return null;
  return value.map((item) => {
    const r = (typeof item === 'object' && item !== null ? item : {}) as Record<string, unknown>;
    return { text: typeof r.text === 'string' ? r.text : '', checked: r.checked === true };
  });
}

/**
 * An image post's addresses: a JSON list, a single JSON value as a one-element list, or the
 * content itself when it is no JSON at all (one plain address).
 */
export function imageUrls(content: string | undefined): string[] {
  if (!content) return [];
  const value = parse(content);
  if (value === undefined) return [content];
  const list = Array.isArray(value) ? value : [value];
  return list.filter((v): v is string => typeof v === 'string' && v !== '');
}

/** Each option's share of the votes in whole percent (0 everywhere without votes). */
export function pollPercentages(post: Pick<BoardPost, '_voteCount'>, options: number): number[] {
  const votes = Array.from({ length: options }, (_, i) => post._voteCount?.[String(i)] ?? 0);
  const total = Object.values(post._voteCount ?? {}).reduce((sum, n) => sum + n, 0);
  return votes.map((n) => (total > 0 ? Math.round((n * 100) / total) : 0));
}

export const totalVotes = (post: Pick<BoardPost, '_voteCount'>): number =>
  Object.values(post._voteCount ?? {}).reduce((sum, n) => sum + n, 0);
