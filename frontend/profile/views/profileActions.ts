import { useNavigate } from 'react-router-dom';
import { useCallback, useState } from 'react';
import { useMessageStore } from '../../chat/useMessageStore';
import { useServerStore } from '../../servers/useServerStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { dmService } from '../../social/dmService';
import { friendService } from '../../social/friendService';
import { useFriendStore } from '../../social/useFriendStore';

/** Opens (or creates) the direct conversation with a user and shows it. */
export function useSendMessage(userId: string, after?: () => void) {
  const t = useT();
  const navigate = useNavigate();
  return useCallback(async () => {
    try {
      const channel = await dmService.getOrCreateDmChannel(userId);
      useMessageStore.getState().addDmChannel(channel);
      useServerStore.getState().setActiveServer(null);
      useMessageStore.getState().setActiveDmChannel(channel.id);
      navigate('/');
      after?.();
    } catch {
      toast.error(t('common.error'));
    }
  }, [userId, navigate, after, t]);
}

/** Sends a friend request by user name; `busy` while it runs. */
export function useAddFriend(username: string) {
  const t = useT();
  const [busy, setBusy] = useState(false);
  const send = useCallback(async () => {
    setBusy(true);
    try {
      const request = await friendService.sendRequest(username);
      if (request) useFriendStore.getState().addPendingRequest(request);
      toast.success(t('friends.requestSent', 'Arkadaşlık isteği gönderildi'));
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(false);
    }
  }, [username, t]);
  return { send, busy };
}
