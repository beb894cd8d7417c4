export const PIP_WIDTH_KEY = 'brivan_pip_width';
export const PIP_MIN_WIDTH = 240;
export const PIP_MAX_WIDTH = 640;
const PIP_DEFAULT_WIDTH = 320;

export const clampPipWidth = (width: number) =>
  Math.min(PIP_MAX_WIDTH, Math.max(PIP_MIN_WIDTH, Math.round(width)));

/** The stored width, clamped; 320 when absent or unreadable. */
export function readPipWidth(): number {
  try {
    const stored = localStorage.getItem(PIP_WIDTH_KEY);
    const width = stored === null ? NaN : Number(stored);
    return Number.isFinite(width) ? clampPipWidth(width) : PIP_DEFAULT_WIDTH;
  } catch {
    return PIP_DEFAULT_WIDTH;
  }
}

export function writePipWidth(width: number): void {
  try {
    localStorage.setItem(PIP_WIDTH_KEY, String(width));
  } catch {
    // Without storage the width lasts as long as the window.
  }
}

/** A 16:9 window of that width. */
export const pipHeight = (width: number) => Math.round((width * 9) / 16);

/** Keeps a position inside the page. */
export function clampPipPosition(
  x: number,
  y: number,
  width: number,
  height: number,
  page: { width: number; height: number },
) {
  return {
    x: Math.min(Math.max(0, x), Math.max(0, page.width - width)),
    y: Math.min(Math.max(0, y), Math.max(0, page.height - height)),
  };
}
