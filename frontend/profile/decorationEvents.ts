import type { SocketHandlers } from '../realtime/socketHandlers';
import type { DECORATION_FIELDS, User } from '../session/types';
import { onChecked } from '../shell/records/check';
import { decorationsEventSchema } from './cosmetics/records';
import { userChanged } from './userChanges';

export type DecorationFields = Partial<Pick<User, (typeof DECORATION_FIELDS)[number]>>;

/** "user:decorations_updated": the wearer's record takes the new items wherever it is held. */
export function applyDecorationsUpdate({
  userId,
  decorations,
}: {
  userId: string;
  decorations: DecorationFields;
}): void {
  userChanged(userId, decorations);
}

export const decorationSocketHandlers: SocketHandlers = {
  'user:decorations_updated': onChecked(
    'user:decorations_updated',
    decorationsEventSchema,
    applyDecorationsUpdate,
  ),
};
