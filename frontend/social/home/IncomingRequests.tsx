import { useEffect, useState } from 'react';
import { DecoratedAvatar } from '../../profile/DecoratedAvatar';
import { useNotificationStore } from '../../realtime/useNotificationStore';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { loadPendingRequests } from '../friendLoading';
import { friendService } from '../friendService';
import type { FriendRequest } from '../types';
import { useFriendStore } from '../useFriendStore';

/** Requests the user received, each with accept and reject; a failure keeps the row. */
export function IncomingRequests() {
  const t = useT();
  const meId = useAuthStore((s) => s.user?.id);
  const requests = useFriendStore((s) => s.pendingRequests);
  const [busy, setBusy] = useState<string | null>(null);
  const incoming = requests.filter((r) => r.addresseeId === meId);

  useEffect(() => {
    void loadPendingRequests();
  }, []);

  const answer = async (request: FriendRequest, accept: boolean) => {
    if (busy) return;
    setBusy(request.id);
    try {
      if (accept) await friendService.acceptRequest(request.id);
      else await friendService.rejectRequest(request.id);
      const store = useFriendStore.getState();
      store.removePendingRequest(request.id);
      useNotificationStore.getState().markReadByRequester(request.requesterId);
      if (accept && request.requester) {
        store.addFriend(request.requester);
        const status = request.requester.status;
        if (status && status !== 'OFFLINE') store.setUserOnline(request.requester.id);
      }
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(null);
    }
  };

  if (incoming.length === 0) return null;
  return (
    <ul className="home-incoming" aria-label={t('friends.pendingRequest')}>
      {incoming.map((request) => {
        const name = request.requester?.displayName || request.requester?.username || '';
        return (
          <li key={request.id} className="home-incoming__row">
            <DecoratedAvatar
              src={request.requester?.avatarUrl}
              alt={name}
              size="sm"
              decoration={request.requester?.activeAvatarDecoration}
            />
            <span className="home-incoming__name">{name}</span>
            <button
              type="button"
              className="home-incoming__accept"
              disabled={busy === request.id}
              onClick={() => void answer(request, true)}
            >
              {t('friends.accept', 'Accept')}
            </button>
            <button
              type="button"
              className="home-incoming__reject"
              disabled={busy === request.id}
              onClick={() => void answer(request, false)}
            >
              {t('friends.reject', 'Reject')}
            </button>
          </li>
        );
      })}
    </ul>
  );
}
