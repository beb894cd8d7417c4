export const RECENT_EMOJIS_KEY = 'brivan_recent_emojis';
export const RECENT_LIMIT = 30;

/** The recently chosen emoji, newest first; a stored value that cannot be read counts as none. */
export function loadRecentEmojis(): string[] {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(RECENT_EMOJIS_KEY) ?? '[]');
    return Array.isArray(parsed)
      ? parsed.filter((e): e is string => typeof e === 'string').slice(0, RECENT_LIMIT)
      : [];
  } catch {
    return [];
  }
}

/** Puts the emoji first (once), keeps 30, stores the list and answers it. */
export function rememberEmoji(
  emoji: string,
  list: readonly string[] = loadRecentEmojis(),
): string[] {
  const next = [emoji, ...list.filter((e) => e !== emoji)].slice(0, RECENT_LIMIT);
  try {
    localStorage.setItem(RECENT_EMOJIS_KEY, JSON.stringify(next));
  } catch {
    /* a full storage keeps the list for this page only */
  }
  return next;
}
