const MINUTE = 60_000;
const DAY = 86_400_000;

const sameDay = (a: Date, b: Date) =>
  a.getFullYear() === b.getFullYear() &&
  a.getMonth() === b.getMonth() &&
  a.getDate() === b.getDate();

// Building a formatter costs far more than using one, and lists format a time per row: each
// locale and form is built once.
const formats = new Map<string, Intl.DateTimeFormat>();

function formatterOf(
  form: string,
  options: Intl.DateTimeFormatOptions,
  locale?: string,
): Intl.DateTimeFormat {
  const key = `${form}|${locale ?? ''}`;
  let format = formats.get(key);
  if (!format) {
    format = new Intl.DateTimeFormat(locale, options);
    formats.set(key, format);
  }
  return format;
}

/** Hours and minutes, two digits each, in the locale (the app's language, `useLocale`). */
function clock(date: Date, locale?: string): string {
  return formatterOf('clock', { hour: '2-digit', minute: '2-digit' }, locale).format(date);
}

/** A time's hours and minutes; empty for a time that does not parse. */
export function formatClock(time: string, locale?: string): string {
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? '' : clock(date, locale);
}

/**
 * A message's time: "now" under a minute ago, whole minutes and "m" under an hour, the clock on
 * the same day, else day and month and the clock.
 */
export function formatMessageTime(time: string, now: number = Date.now(), locale?: string): string {
  const date = new Date(time);
  if (Number.isNaN(date.getTime())) return '';
  const ago = now - date.getTime();
  if (ago < MINUTE) return 'now';
  if (ago < 60 * MINUTE) return `${Math.floor(ago / MINUTE)}m`;
  return dayAndClock(date, now, locale);
}

/** The clock on the same calendar day as now, else day and month (two digits each) and the clock. */
function dayAndClock(date: Date, now: number, locale?: string): string {
  if (sameDay(date, new Date(now))) return clock(date, locale);
  const day = formatterOf('day', { day: '2-digit', month: '2-digit' }, locale).format(date);
  return `${day} ${clock(date, locale)}`;
}

/** A DM message's time: the clock on the same calendar day, else day and month and the clock. */
export function formatDayAndClock(time: string, now: number = Date.now(), locale?: string): string {
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? '' : dayAndClock(date, now, locale);
}

/** A date with the numeric day, month and year (a board post's footer); empty when unparsable. */
export function formatShortDate(time: string, locale?: string): string {
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? '' : formatterOf('date', {}, locale).format(date);
}

/** A file size in B, KB or MB (one decimal); empty for a missing or non-numeric size. */
export function formatFileSize(bytes: unknown): string {
  if (typeof bytes !== 'number' || !Number.isFinite(bytes)) return '';
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1_048_576) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1_048_576).toFixed(1)} MB`;
}

/** Whole calendar days from the message's local date to today's (0 today, 1 yesterday). */
export function daysAgo(time: string, now: number = Date.now()): number {
  const date = new Date(time);
  const today = new Date(now);
  const start = (d: Date) => Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());
  return Math.round((start(today) - start(date)) / DAY);
}

/** A date with the numeric day, the long month name and the numeric year; empty when unparsable. */
export function formatLongDate(time: string, locale?: string): string {
  const date = new Date(time);
  if (Number.isNaN(date.getTime())) return '';
  return formatterOf('long', { day: 'numeric', month: 'long', year: 'numeric' }, locale).format(
    date,
  );
}

/** A date and clock for the pinned list: numeric day, short month, year, two-digit clock. */
export const formatPinTime = (time: string, locale?: string): string =>
  new Date(time).toLocaleString(locale, {
    day: 'numeric',
    month: 'short',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  });
