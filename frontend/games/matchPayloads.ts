import { useAuthStore } from '../session/useAuthStore';
import { QUEUE_STATUSES, type Match, type MatchPlayer, type QueueStatus } from './matchmakingTypes';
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

function playerOf(value: unknown): MatchPlayer | undefined {
  const p = fieldsOf(value);
  const userId = textOf(p.userId);
  if (!userId) return undefined;
  return {
    userId,
    username: textOf(p.username) ?? userId.slice(0, 8),
    avatarUrl: textOf(p.avatarUrl) ?? null,
    ready: p.ready === true,
  };
}

/**
 * A match from the "match found" event, or from the status answer in the same shape; null when
 * the fields that identify it are missing.
 */
export function matchFromPayload(payload: unknown): Match | null {
  const p = fieldsOf(payload);
  const id = textOf(p.matchId);
  const game = textOf(p.game);
  if (!id || !game) return null;
  const players = Array.isArray(p.players)
    ? p.players.map(playerOf).filter((player): player is MatchPlayer => !!player)
    : [];
  return {
    id,
    game,
    gameMode: textOf(p.gameMode) ?? null,
    region: textOf(p.region) ?? '',
    playerIds: idsOf(p.playerIds),
    dmChannelId: textOf(p.dmChannelId) ?? null,
    status: 'MATCHED',
    createdAt: new Date().toISOString(),
    players,
  };
}
