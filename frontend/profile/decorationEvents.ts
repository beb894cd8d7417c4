import { registerSocketHandlers } from '../realtime/socketHandlers';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import type { DECORATION_FIELDS, User } from '../session/types';
import { onChecked } from '../shell/records/check';
import { useFriendStore } from '../social/useFriendStore';
import { decorationsEventSchema } from './cosmetics/records';

export type DecorationFields = Partial<Pick<User, (typeof DECORATION_FIELDS)[number]>>;

/** "user:decorations_updated": the wearer's record takes the new items wherever it is held. */
export function applyDecorationsUpdate({
  userId,
  decorations,
}: {
  userId: string;
  decorations: DecorationFields;
}): void {
  const auth = useAuthStore.getState();
  if (auth.user && auth.user.id === userId) auth.setUser({ ...auth.user, ...decorations });
  useServerStore.getState().updateMemberDecorations(userId, decorations);
  useFriendStore.getState().updateFriendDecorations(userId, decorations);
}

registerSocketHandlers('profile', {
  'user:decorations_updated': onChecked(
    'user:decorations_updated',
    decorationsEventSchema,
    applyDecorationsUpdate,
  ),
});
