import { useEffect } from 'react';
import { friendService } from '../../social/friendService';
import type { Friend } from '../../social/types';
import { useFriendStore } from '../../social/useFriendStore';

/**
 * The user's friends from the friends store, read again from the API when the gift panel
 * opens, so the list is there even when no other screen has loaded it yet.
 */
export function useGiftFriends(): Friend[] {
  const friends = useFriendStore((s) => s.friends);
  useEffect(() => {
    let live = true;
    friendService
      .getFriends()
      .then((list) => live && useFriendStore.getState().setFriends(list))
      .catch(() => {});
    return () => {
      live = false;
    };
  }, []);
  return friends;
}
