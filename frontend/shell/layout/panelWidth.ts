export const PANEL_WIDTH_KEY = 'brivan_member_panel_width';
export const PANEL_MIN_WIDTH = 200;
export const PANEL_MAX_WIDTH = 280;
export const PANEL_DEFAULT_WIDTH = 240;

export function clampPanelWidth(width: number): number {
  return Math.min(PANEL_MAX_WIDTH, Math.max(PANEL_MIN_WIDTH, width));
}

/** The stored width, clamped; absent or not a number gives the default. */
export function readPanelWidth(): number {
  let raw: string | null = null;
  try {
    raw = localStorage.getItem(PANEL_WIDTH_KEY);
  } catch {
    return PANEL_DEFAULT_WIDTH;
  }
  if (raw === null || raw.trim() === '') return PANEL_DEFAULT_WIDTH;
  const width = Number(raw);
  return Number.isFinite(width) ? clampPanelWidth(width) : PANEL_DEFAULT_WIDTH;
}

export function storePanelWidth(width: number): void {
  try {
    localStorage.setItem(PANEL_WIDTH_KEY, String(width));
  } catch {
    // The width still applies for this session.
  }
}
