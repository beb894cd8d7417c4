/** The meter's fill for a level in dBFS: −60 dBFS and below empty, 0 dBFS and above full. */
export function meterPercent(levelDb: number): number {
  if (Number.isNaN(levelDb)) return 0;
  return Math.min(100, Math.max(0, ((levelDb + 60) / 60) * 100));
}

export type MeterTone = 'green' | 'amber' | 'red';

export function meterTone(percent: number): MeterTone {
  if (percent > 80) return 'red';
  if (percent > 40) return 'amber';
  return 'green';
}
