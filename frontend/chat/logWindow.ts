/**
 * The run of held rows a log lays out: rows `start` to `end` (not included) of the `count` held,
 * with the keys of its first and last row, by which it is found again when rows are added or
 * taken away. The list's library works out the places of every row it is given whenever the rows
 * change at an edge, so a log of thousands gives it only the rows around the view.
 */
export interface LogWindow {
  start: number;
  end: number;
  count: number;
  first: string | undefined;
  last: string | undefined;
}

type KeyAt = (index: number) => string;

function windowOf(start: number, end: number, count: number, keyAt: KeyAt): LogWindow {
  return {
    start,
    end,
    count,
    first: end > start ? keyAt(start) : undefined,
    last: end > start ? keyAt(end - 1) : undefined,
  };
}

/** The window grown to hold row `keep` (the focused row, which must stay in the page), if any. */
function holding(win: LogWindow, keep: number | undefined, keyAt: KeyAt): LogWindow {
  if (keep === undefined || keep < 0 || keep >= win.count) return win;
  if (keep >= win.start && keep < win.end) return win;
  return windowOf(Math.min(win.start, keep), Math.max(win.end, keep + 1), win.count, keyAt);
}

/** The newest `max` rows. */
export function windowAtEnd(count: number, max: number, keyAt: KeyAt): LogWindow {
  return windowOf(Math.max(0, count - max), count, count, keyAt);
}

/** Where `key` is now, looking first where it was and where a page put before it moved it. */
function find(key: string, was: number, shift: number, count: number, keyAt: KeyAt): number {
  for (const at of [was + shift, was]) if (at >= 0 && at < count && keyAt(at) === key) return at;
  for (let i = 0; i < count; i += 1) if (keyAt(i) === key) return i;
  return -1;
}

/**
 * The window after the held rows changed. It keeps its rows; an edge that was at the edge of the
 * held rows stays there, so rows put before the oldest or after the newest join it. Grown beyond
 * `max`, it gives up rows on the side away from the view (`viewLow`: the view is in its lower
 * half), so the rows read never move out of it; nor does row `keep`.
 */
export function placeWindow(
  prev: LogWindow | null,
  count: number,
  keyAt: KeyAt,
  max: number,
  viewLow: boolean,
  keep?: number,
): LogWindow {
  if (!prev || prev.first === undefined || prev.last === undefined || count === 0)
    return windowAtEnd(count, max, keyAt);
  const shift = count - prev.count;
  const size = prev.end - prev.start;
  let start = find(prev.first, prev.start, shift, count, keyAt);
  let last = find(prev.last, prev.end - 1, shift, count, keyAt);
  if (start < 0 && last < 0) return windowAtEnd(count, max, keyAt);
  if (start < 0) start = Math.max(0, last + 1 - size);
  if (last < 0 || last < start) last = Math.min(count - 1, start + size - 1);
  if (prev.start === 0) start = 0;
  let end = prev.end === prev.count ? count : last + 1;
  if (end - start > max) {
    if (viewLow) start = end - max;
    else end = start + max;
  }
  return holding(windowOf(start, end, count, keyAt), keep, keyAt);
}

/**
 * The window moved `step` rows towards the oldest (`up`) or the newest held rows, giving up as
 * many on the other side as it needs to stay within `max`.
 */
export function moveWindow(
  win: LogWindow,
  up: boolean,
  step: number,
  max: number,
  keyAt: KeyAt,
  keep?: number,
): LogWindow {
  let { start, end } = win;
  if (up) {
    start = Math.max(0, start - step);
    end = Math.min(end, start + max);
  } else {
    end = Math.min(win.count, end + step);
    start = Math.max(start, end - max);
  }
  return holding(windowOf(start, end, win.count, keyAt), keep, keyAt);
}

/** A window of `max` rows around row `index`. */
export function windowAround(index: number, count: number, max: number, keyAt: KeyAt): LogWindow {
  const start = Math.max(0, Math.min(index - Math.floor(max / 2), count - max));
  return windowOf(start, Math.min(count, start + max), count, keyAt);
}
