import type { UserProfile } from '../types';

/** How long a profile the popover fetched is shown again without asking. */
export const POPOVER_CACHE_MS = 30_000;

const entries = new Map<string, { profile: UserProfile; storedAt: number }>();
// Counts sign-outs, so that an answer asked for by the account before is not kept.
let generation = 0;

/** The stored profile of a user while it is fresh, else undefined. */
export function cachedProfile(userId: string, now = Date.now()): UserProfile | undefined {
  const entry = entries.get(userId);
  return entry && now - entry.storedAt < POPOVER_CACHE_MS ? entry.profile : undefined;
}

export function storeProfile(userId: string, profile: UserProfile, now = Date.now()): void {
  entries.set(userId, { profile, storedAt: now });
}

/**
 * Stores the profile of a request made now once it is answered, unless the account signed out
 * in between: the next account must not see what the last one was shown.
 */
export function profileStorer(userId: string): (profile: UserProfile) => void {
  const askedIn = generation;
  return (profile) => {
    if (askedIn === generation) storeProfile(userId, profile);
  };
}

/** Drops the stored profile of a user whose profile changed: the next look reads it afresh. */
export function forgetProfile(userId: string): void {
  entries.delete(userId);
}

export function clearProfileCache(): void {
  entries.clear();
  generation += 1;
}

// Profiles seen by one account are never shown to the next.
