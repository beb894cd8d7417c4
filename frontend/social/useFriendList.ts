import { useEffect, useState } from 'react';
import { friendService } from './friendService';
import type { Friend } from './types';

/**
 * The user's friends, read from the API when the component mounts: empty until the answer, and
 * after a failed read.
 */
export function useFriendList(): Friend[] {
  const [friends, setFriends] = useState<Friend[]>([]);
  useEffect(() => {
    let live = true;
    friendService.getFriends().then(
      (list) => live && setFriends(list),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);
  return friends;
}
