import type { DmChannel } from '../../chat/types';
import type { CosmeticItem } from '../../profile/cosmetics/types';

/** What the ringing screen shows of whoever calls. */
export interface CallerView {
  name: string;
  avatarUrl: string | null;
  decoration: CosmeticItem | null;
}

/** The fields of a friend record the ringing screen reads. */
export interface CallerFriend {
  username?: string;
  displayName?: string | null;
  avatarUrl?: string | null;
  activeAvatarDecoration?: CosmeticItem | null;
}

/**
 * The caller: the friend with that id (display name, else user name), else the caller among the
 * members of the call's DM (in a group any member may call), else the first member other than
 * the user, else "Unknown".
 */
export function callerOf(
  friend: CallerFriend | undefined,
  channel: DmChannel | undefined,
  ownId: string | undefined,
  callerId: string | null = null,
): CallerView {
  if (friend) {
    return {
      name: friend.displayName || friend.username || 'Unknown',
      avatarUrl: friend.avatarUrl ?? null,
      decoration: friend.activeAvatarDecoration ?? null,
    };
  }
  const member =
    channel?.members.find((m) => callerId !== null && m.userId === callerId) ??
    channel?.members.find((m) => m.userId !== ownId);
  if (member) {
    return {
      name: member.displayName || member.username || 'Unknown',
      avatarUrl: member.avatarUrl ?? null,
      decoration: null,
    };
  }
  return { name: 'Unknown', avatarUrl: null, decoration: null };
}
