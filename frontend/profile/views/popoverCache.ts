import { registerUserStore } from '../../session/resetRegistry';
import type { UserProfile } from '../types';

/** How long a profile the popover fetched is shown again without asking. */
export const POPOVER_CACHE_MS = 30_000;

const entries = new Map<string, { profile: UserProfile; storedAt: number }>();

/** The stored profile of a user while it is fresh, else undefined. */
export function cachedProfile(userId: string, now = Date.now()): UserProfile | undefined {
  const entry = entries.get(userId);
  return entry && now - entry.storedAt < POPOVER_CACHE_MS ? entry.profile : undefined;
}

export function storeProfile(userId: string, profile: UserProfile, now = Date.now()): void {
  entries.set(userId, { profile, storedAt: now });
}

export function clearProfileCache(): void {
  entries.clear();
}

// Profiles seen by one account are never shown to the next.
registerUserStore(clearProfileCache);
