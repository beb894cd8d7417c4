/** Minutes and seconds since `since`, each at least two digits: "00:00" until connected. */
export function callDuration(since: number | null, now: number): string {
  if (since === null) return '00:00';
  const seconds = Math.max(0, Math.floor((now - since) / 1000));
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`;
}
