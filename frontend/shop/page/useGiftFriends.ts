import { useEffect, useState } from 'react';
import { friendService } from '../../social/friendService';
import type { Friend } from '../../social/types';

/** The user's friends, read when the gift panel opens; none while loading or on failure. */
export function useGiftFriends(): Friend[] {
  const [friends, setFriends] = useState<Friend[]>([]);
  useEffect(() => {
    let live = true;
    friendService
      .getFriends()
      .then((list) => live && setFriends(list))
      .catch(() => {});
    return () => {
      live = false;
    };
  }, []);
  return friends;
}
