const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** An entry's age: "now" under a minute, then whole minutes, hours or days ("5m", "3h", "2d"). */
export function formatRelativeShort(time: string | number | Date, now = Date.now()): string {
  const age = now - new Date(time).getTime();
  if (!(age >= MINUTE)) return 'now';
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m`;
  if (age < DAY) return `${Math.floor(age / HOUR)}h`;
  return `${Math.floor(age / DAY)}d`;
}
