import { useFriendStore } from '../../social/useFriendStore';

/** Whether the user is a friend or a request between the two waits, either way. */
export function useFriendOrPending(userId: string): boolean {
  return useFriendStore(
    (s) =>
      s.friends.some((f) => f.id === userId) ||
      s.pendingRequests.some(
        (r) => r.status === 'PENDING' && (r.requesterId === userId || r.addresseeId === userId),
      ),
  );
}
