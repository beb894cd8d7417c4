import { useEffect } from 'react';
import { liveStatusMark, statusesSince } from '../realtime/liveStatuses';
import { useAuthStore } from '../session/useAuthStore';
import { friendService } from './friendService';
import { useFriendStore } from './useFriendStore';

const signedInId = () => useAuthStore.getState().user?.id;

let friendsInFlight: Promise<void> | null = null;

/**
 * Loads the friends lists when they are empty; a failure leaves both empty. Calls made while a
 * load runs share it.
 */
export function loadFriendsOnce(): Promise<void> {
  if (useFriendStore.getState().friends.length > 0) return Promise.resolve();
  friendsInFlight ??= (async () => {
    const userId = signedInId();
    try {
      const [friends, online] = await Promise.all([
        friendService.getFriends(),
        friendService.getOnlineFriends(),
      ]);
      // An answer for an account that has since signed out is dropped.
      if (signedInId() !== userId) return;
      useFriendStore.getState().setFriends(friends);
      useFriendStore.getState().setOnlineFriends(online);
    } catch {
      /* both lists stay empty */
    } finally {
      friendsInFlight = null;
    }
  })();
  return friendsInFlight;
}

/**
 * Reads the held friends lists again, statuses included (after a reconnect: what changed
 * meanwhile never arrived). Lists not loaded yet are left to their first load; a failure keeps
 * the held lists.
 */
export async function reloadFriends(): Promise<void> {
  if (useFriendStore.getState().friends.length === 0) return;
  const userId = signedInId();
  const mark = liveStatusMark();
  try {
    const [friends, online] = await Promise.all([
      friendService.getFriends(),
      friendService.getOnlineFriends(),
    ]);
    if (signedInId() !== userId) return;
    const store = useFriendStore.getState();
    store.setFriends(friends);
    store.setOnlineFriends(online);
    // A status that arrived while the lists were read is newer than the answer.
    for (const [friendId, status] of statusesSince(mark)) store.setUserStatus(friendId, status);
  } catch {
    /* the held lists stay */
  }
}

/** Loads the open requests, both directions, into the store; a failure keeps the held ones. */
export async function loadPendingRequests(): Promise<void> {
  const userId = signedInId();
  try {
    const requests = await friendService.getPendingRequests();
    if (signedInId() === userId) useFriendStore.getState().setPendingRequests(requests);
  } catch {
    /* the held requests stay */
  }
}

/**
 * Fills the friends lists and the open requests as soon as a user is signed in, so that every
 * screen (member menus, profile cards, gifts) knows who is a friend before home is first shown.
 */
export function useFriendsAtSignIn(): void {
  const userId = useAuthStore((s) => s.user?.id);
  useEffect(() => {
    if (!userId) return;
    void loadFriendsOnce();
    void loadPendingRequests();
  }, [userId]);
}
