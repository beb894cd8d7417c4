import { create } from 'zustand';
import type { UserStatus } from '../session/types';
import type { Friend, FriendRequest } from './types';

interface FriendData {
  friends: Friend[];
  /** The friends that are online, each a copy of the friend record. */
  onlineFriends: Friend[];
  /** Known requests, newest first: received ones and the user's own sent ones. */
  pendingRequests: FriendRequest[];
}

interface FriendState extends FriendData {
  setFriends: (friends: Friend[]) => void;
  setOnlineFriends: (friends: Friend[]) => void;
  setPendingRequests: (requests: FriendRequest[]) => void;
  /** Appended unless the id is held. */
  addFriend: (friend: Friend) => void;
  /** Leaves both lists. */
  removeFriend: (userId: string) => void;
  /** Put first unless the id is held. */
  addPendingRequest: (request: FriendRequest) => void;
  removePendingRequest: (id: string) => void;
  /** Drops every request between the user and that other user, either way round. */
  removeRequestsWith: (userId: string) => void;
  setUserOnline: (userId: string) => void;
  /**
   * The friend's live status, in both lists: any status but "OFFLINE" keeps (or puts) the friend
   * among the online ones, "OFFLINE" takes them out.
   */
  setUserStatus: (userId: string, status: UserStatus) => void;
  setUserOffline: (userId: string) => void;
  updateFriendActivity: (userId: string, activity: string | null, details: string | null) => void;
  updateFriendDecorations: (userId: string, partial: Partial<Friend>) => void;
  reset: () => void;
}

const empty = (): FriendData => ({ friends: [], onlineFriends: [], pendingRequests: [] });

const changes = (friend: Friend, partial: Partial<Friend>): boolean =>
  (Object.keys(partial) as (keyof Friend)[]).some((key) => friend[key] !== partial[key]);

/**
 * The list with the friend's record merged with `partial`; the same list when nothing changes,
 * so a burst of presence events that change nothing redraws nothing.
 */
const patch = (list: Friend[], userId: string, partial: Partial<Friend>): Friend[] =>
  list.some((f) => f.id === userId && changes(f, partial))
    ? list.map((f) => (f.id === userId ? { ...f, ...partial, id: f.id } : f))
    : list;

export const useFriendStore = create<FriendState>()((set) => ({
  ...empty(),
  setFriends: (friends) => set({ friends }),
  setOnlineFriends: (onlineFriends) => set({ onlineFriends }),
  setPendingRequests: (pendingRequests) => set({ pendingRequests }),
  addFriend: (friend) =>
    set((s) =>
      s.friends.some((f) => f.id === friend.id) ? s : { friends: [...s.friends, friend] },
    ),
  removeFriend: (userId) =>
    set((s) => ({
      friends: s.friends.filter((f) => f.id !== userId),
      onlineFriends: s.onlineFriends.filter((f) => f.id !== userId),
    })),
  addPendingRequest: (request) =>
    set((s) =>
      s.pendingRequests.some((r) => r.id === request.id)
        ? s
        : { pendingRequests: [request, ...s.pendingRequests] },
    ),
  removePendingRequest: (id) =>
    set((s) => ({ pendingRequests: s.pendingRequests.filter((r) => r.id !== id) })),
  removeRequestsWith: (userId) =>
    set((s) => ({
      pendingRequests: s.pendingRequests.filter(
        (r) => r.requesterId !== userId && r.addresseeId !== userId,
      ),
    })),
  setUserOnline: (userId) =>
    set((s) => {
      const friends = patch(s.friends, userId, { status: 'ONLINE' });
      const friend = friends.find((f) => f.id === userId);
      const listed = s.onlineFriends.some((f) => f.id === userId);
      if (friends === s.friends && (!friend || listed)) return s;
      return {
        friends,
        onlineFriends: friend && !listed ? [...s.onlineFriends, { ...friend }] : s.onlineFriends,
      };
    }),
  setUserStatus: (userId, status) =>
    set((s) => {
      const friends = patch(s.friends, userId, { status });
      if (status === 'OFFLINE') {
        const listed = s.onlineFriends.some((f) => f.id === userId);
        if (friends === s.friends && !listed) return s;
        return { friends, onlineFriends: s.onlineFriends.filter((f) => f.id !== userId) };
      }
      const friend = friends.find((f) => f.id === userId);
      const listed = s.onlineFriends.some((f) => f.id === userId);
      const onlineFriends =
        friend && !listed
          ? [...s.onlineFriends, { ...friend }]
          : patch(s.onlineFriends, userId, { status });
      return friends === s.friends && onlineFriends === s.onlineFriends
        ? s
        : { friends, onlineFriends };
    }),
  setUserOffline: (userId) =>
    set((s) => {
      const friends = patch(s.friends, userId, { status: 'OFFLINE' });
      const listed = s.onlineFriends.some((f) => f.id === userId);
      if (friends === s.friends && !listed) return s;
      return { friends, onlineFriends: s.onlineFriends.filter((f) => f.id !== userId) };
    }),
  updateFriendActivity: (userId, activity, details) =>
    set((s) => {
      const fields = { currentActivity: activity, currentActivityDetails: details };
      const friends = patch(s.friends, userId, fields);
      const onlineFriends = patch(s.onlineFriends, userId, fields);
      return friends === s.friends && onlineFriends === s.onlineFriends
        ? s
        : { friends, onlineFriends };
    }),
  updateFriendDecorations: (userId, partial) =>
    set((s) => ({
      friends: patch(s.friends, userId, partial),
      onlineFriends: patch(s.onlineFriends, userId, partial),
    })),
  reset: () => set(empty()),
}));
