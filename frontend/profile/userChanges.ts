import { create } from 'zustand';
import { useMessageStore } from '../chat/useMessageStore';
import type { SocketHandlers } from '../realtime/socketHandlers';
import { channelMessageEventSchema } from '../chat/records';
import type { MemberUser } from '../servers/types';
import { useServerStore } from '../servers/useServerStore';
import type { DECORATION_FIELDS, User } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';
import {
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  id,
  nullable,
  object,
  onChecked,
  optional,
  text,
  v,
  withoutAbsent,
} from '../shell/records/check';
import { dmMessageEventSchema } from '../social/records';
import { useFriendStore } from '../social/useFriendStore';
import { forgetProfile } from './views/popoverCache';

/** What may change of a user that others see: the profile's own fields and the worn items. */
export type UserChanges = Partial<
  Pick<
    User,
    | 'username'
    | 'displayName'
    | 'avatarUrl'
    | 'bio'
    | 'bannerColor'
    | (typeof DECORATION_FIELDS)[number]
  >
> & { bannerUrl?: string | null };

/** The fields that member, friend and conversation records carry of a user. */
const CARD_FIELDS = [
  'username',
  'displayName',
  'avatarUrl',
  'activeAvatarDecoration',
  'activeNameColor',
  'activeNamePlate',
  'activeChatBubble',
] as const;
/** The fields of a message's author summary. */
const AUTHOR_FIELDS = ['username', 'displayName', 'avatarUrl'] as const;

function pick<K extends keyof UserChanges>(changes: UserChanges, keys: readonly K[]) {
  const out = {} as Pick<UserChanges, K>;
  for (const key of keys) if (key in changes) out[key] = changes[key];
  return out;
}

const differs = (record: object, partial: object): boolean =>
  Object.entries(partial).some(
    ([key, value]) => (record as Record<string, unknown>)[key] !== value,
  );

/** Counts the changes of each user's profile, so that a profile shown beside them is read again. */
interface ProfileRevisionState {
  revisions: Record<string, number>;
  bump: (userId: string) => void;
  reset: () => void;
}

export const useProfileRevisions = create<ProfileRevisionState>()((set) => ({
  revisions: {},
  bump: (userId) =>
    set((s) => ({ revisions: { ...s.revisions, [userId]: (s.revisions[userId] ?? 0) + 1 } })),
  reset: () => set({ revisions: {} }),
}));

function heldMemberDiffers(userId: string, card: Partial<MemberUser>): boolean {
  const s = useServerStore.getState();
  return [s.members, ...Object.values(s.membersCache)].some((list) =>
    list.some((m) => m.userId === userId && !!m.user && differs(m.user, card)),
  );
}

/**
 * A user's record changed: the signed-in user's own record (another window of theirs), every
 * member list, the friends, every conversation's member and every held message of theirs take
 * the new fields; a profile shown of them is read again. Answers whether anything held changed.
 */
export function applyUserChanges(userId: string, changes: UserChanges): boolean {
  let changed = false;
  const auth = useAuthStore.getState();
  if (auth.user && auth.user.id === userId && differs(auth.user, changes)) {
    auth.setUser({ ...auth.user, ...changes });
    changed = true;
  }
  const card = pick(changes, CARD_FIELDS) as Partial<MemberUser>;
  if (heldMemberDiffers(userId, card)) {
    useServerStore.getState().updateMemberDecorations(userId, card);
    changed = true;
  }
  const friends = useFriendStore.getState();
  friends.updateFriendDecorations(userId, card);
  const friendsNow = useFriendStore.getState();
  const messages = useMessageStore.getState();
  messages.updateUserRecords(userId, card, pick(changes, AUTHOR_FIELDS));
  const messagesNow = useMessageStore.getState();
  return (
    changed ||
    friendsNow.friends !== friends.friends ||
    friendsNow.onlineFriends !== friends.onlineFriends ||
    messagesNow.dmChannels !== messages.dmChannels ||
    messagesNow.messages !== messages.messages ||
    messagesNow.dmMessages !== messages.dmMessages
  );
}

/** A change the service announced: applied, and the user's profile is to be read afresh. */
export function userChanged(userId: string, changes: UserChanges): void {
  applyUserChanges(userId, changes);
  forgetProfile(userId);
  useProfileRevisions.getState().bump(userId);
}

/** "user:profile_updated": the fields of a user's profile that changed. */
const profileEventSchema = object({
  userId: id(),
  profile: v.pipe(
    object({
      username: optional(text(MAX_NAME)),
      displayName: optional(nullable(text(MAX_NAME))),
      avatarUrl: optional(nullable(text(MAX_URL))),
      bio: optional(nullable(text(MAX_TEXT))),
      bannerColor: optional(nullable(text(MAX_NAME))),
      bannerUrl: optional(nullable(text(MAX_URL))),
    }),
    v.transform(withoutAbsent),
  ),
});

/**
 * A message carries its author as they are now: where what is held of them is older (an event
 * that did not reach this page), the author's records catch up with it.
 */
function authorSeen(message: { userId: string; user?: UserChanges }): void {
  if (!message.user) return;
  const author = pick(message.user, AUTHOR_FIELDS);
  // Most messages come from authors held as they are: the lists of messages are left alone.
  if (!cardDiffers(message.userId, author)) return;
  if (applyUserChanges(message.userId, author)) forgetProfile(message.userId);
}

/** Whether a member, friend or conversation record of the user holds other values. */
function cardDiffers(userId: string, card: Partial<MemberUser>): boolean {
  const { friends, onlineFriends } = useFriendStore.getState();
  return (
    heldMemberDiffers(userId, card) ||
    [...friends, ...onlineFriends].some((f) => f.id === userId && differs(f, card)) ||
    useMessageStore
      .getState()
      .dmChannels.some((c) => c.members.some((m) => m.userId === userId && differs(m, card)))
  );
}

export const userChangeSocketHandlers: SocketHandlers = {
  'user:profile_updated': onChecked('user:profile_updated', profileEventSchema, (p) =>
    userChanged(p.userId, p.profile),
  ),
  'message:new': onChecked('message:new', channelMessageEventSchema, (p) => authorSeen(p.message)),
  'dm:new': onChecked('dm:new', dmMessageEventSchema, (p) => authorSeen(p.message)),
};
