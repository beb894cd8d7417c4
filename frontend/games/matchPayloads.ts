import { useAuthStore } from '../session/useAuthStore';
import { parseRecord } from '../shell/records/check';
import { QUEUE_STATUSES, type Match, type QueueStatus } from './matchmakingTypes';
import { matchSchema } from './records';
import { useMatchmakingStore } from './useMatchmakingStore';

type Fields = Record<string, unknown>;

export const fieldsOf = (value: unknown): Fields =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Fields) : {};

export const textOf = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

export const idsOf = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];

export const queueStatusOf = (value: unknown): QueueStatus | undefined =>
  QUEUE_STATUSES.find((status) => status === value);

/**
 * The signed-in user's id; the queue entry's only while the user record is not loaded yet.
 */
export function ownUserId(): string | undefined {
  return (
    useAuthStore.getState().user?.id ?? textOf(useMatchmakingStore.getState().queueEntry?.userId)
  );
}

/** True when the list holds the signed-in user. */
export function namesMe(ids: unknown): boolean {
  const me = ownUserId();
  return !!me && idsOf(ids).includes(me);
}

/**
 * A match from the "match found" event, or from the status answer in the same shape; null when
 * the fields that identify it are missing or malformed.
 */
export function matchFromPayload(payload: unknown): Match | null {
  return parseRecord(matchSchema, payload, 'match') ?? null;
}
