import type { UserStatus } from '../session/types';

// The statuses that arrived live, each with the running number of its arrival. A list read
// from the API while a status arrives may answer the state from before it; whoever stores the
// answer puts back the statuses that arrived since the read began.

let arrivals = 0;
const latest = new Map<string, { at: number; status: UserStatus }>();

/** Notes a status that arrived live (every "user:status"). */
export function noteLiveStatus(userId: string, status: UserStatus): void {
  arrivals += 1;
  latest.set(userId, { at: arrivals, status });
}

/** A mark to take before a read; `statusesSince` answers what arrived after it. */
export const liveStatusMark = (): number => arrivals;

/** The users whose status arrived live after the mark, each with the newest one. */
export function statusesSince(mark: number): Array<[string, UserStatus]> {
  return [...latest].filter(([, s]) => s.at > mark).map(([userId, s]) => [userId, s.status]);
}

/** Forgets every noted status (sign-out). */
export function forgetLiveStatuses(): void {
  latest.clear();
}
