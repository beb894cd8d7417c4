import type { SocketHandlers } from '../realtime/socketHandlers';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { DECORATION_FIELDS, type User } from '../session/types';
import { useFriendStore } from '../social/useFriendStore';

export type DecorationFields = Partial<Pick<User, (typeof DECORATION_FIELDS)[number]>>;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * The equipped-item fields of an update; anything else the payload carries (an id, a name)
 * is not the update's to change.
 */
export function decorationFieldsOf(value: unknown): DecorationFields | null {
  if (!isRecord(value)) return null;
  const picked: Record<string, unknown> = {};
  for (const field of DECORATION_FIELDS) {
    if (!(field in value)) continue;
    const v = value[field];
    if (v === null || typeof v === 'string' || isRecord(v)) picked[field] = v;
  }
  return picked;
}

/** "user:decorations_updated": the wearer's record takes the new items wherever it is held. */
export function applyDecorationsUpdate(payload: unknown): void {
  const p = isRecord(payload) ? payload : null;
  const userId = p?.userId;
  const decorations = decorationFieldsOf(p?.decorations);
  if (typeof userId !== 'string' || !decorations) return;
  const auth = useAuthStore.getState();
  if (auth.user && auth.user.id === userId) auth.setUser({ ...auth.user, ...decorations });
  useServerStore.getState().updateMemberDecorations(userId, decorations);
  useFriendStore.getState().updateFriendDecorations(userId, decorations);
}

export const decorationSocketHandlers: SocketHandlers = {
  'user:decorations_updated': applyDecorationsUpdate,
};
