/** How the participant grid lays out N participants. */
export interface GridLayout {
  avatar: number;
  gap: number;
  /** A centred wrapping row, or 4 columns (5 on wide screens for the crowded grid). */
  columns: 'row' | 'four' | 'four-wide-five';
}

export function gridLayout(count: number): GridLayout {
  if (count <= 4) return { avatar: 96, gap: 48, columns: 'row' };
  if (count <= 8) return { avatar: 72, gap: 32, columns: 'four' };
  return { avatar: 56, gap: 24, columns: 'four-wide-five' };
}

/** Columns of the camera grid: 1 for one camera, 2 for up to 4, else 3. */
export const cameraColumns = (count: number) => (count <= 1 ? 1 : count <= 4 ? 2 : 3);

export const COMPACT_WITHIN_MS = 300_000;

/** A message is drawn compact after one by the same user less than five minutes older. */
export function isCompact(
  previous: { userId: string; createdAt: string } | undefined,
  message: { userId: string; createdAt: string },
): boolean {
  if (!previous || previous.userId !== message.userId) return false;
  const gap = Date.parse(message.createdAt) - Date.parse(previous.createdAt);
  return Number.isFinite(gap) && gap >= 0 && gap < COMPACT_WITHIN_MS;
}

export const CHAT_OPEN_KEY = 'brivan_voice_chat_open';

/** Whether the voice view's chat panel was left open; false when missing or unreadable. */
export function readChatOpen(): boolean {
  try {
    return localStorage.getItem(CHAT_OPEN_KEY) === 'true';
  } catch {
    return false;
  }
}

export function writeChatOpen(open: boolean): void {
  try {
    localStorage.setItem(CHAT_OPEN_KEY, open ? 'true' : 'false');
  } catch {
    // The panel keeps its state for this page's life.
  }
}
