import { useAuthStore } from '../session/useAuthStore';
import { useFriendList } from '../social/useFriendList';

/** How a party member is named: "Sen" for the user, else the friend's name or a short id. */
export function usePartyMemberName(): (userId: string) => string {
  const meId = useAuthStore((s) => s.user?.id);
  const friends = useFriendList();
  return (userId) => {
    if (userId === meId) return 'Sen';
    const friend = friends.find((f) => f.id === userId);
    return friend?.displayName || friend?.username || userId.slice(0, 8);
  };
}
