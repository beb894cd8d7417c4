import { useState, type FormEvent } from 'react';
import { useT } from '../../shell/i18n/useT';
import { toast } from '../../shell/feedback/useToastStore';
import { friendService } from '../friendService';
import { useFriendStore } from '../useFriendStore';

/** Sends a friend request to a typed user name; the text stays when the request fails. */
export function FriendRequestBox() {
  const t = useT();
  const [name, setName] = useState('');
  const [sending, setSending] = useState(false);
  const trimmed = name.trim();

  const send = async (event: FormEvent) => {
    event.preventDefault();
    if (trimmed === '' || sending) return;
    setSending(true);
    try {
      const request = await friendService.sendRequest(trimmed);
      if (request) useFriendStore.getState().addPendingRequest(request);
      toast.success(t('friends.requestSent', 'Arkadaşlık isteği gönderildi'));
      setName('');
    } catch {
      toast.error(t('friends.requestFailed', 'İstek gönderilemedi'));
    } finally {
      setSending(false);
    }
  };

  return (
    <form className="home-request" onSubmit={(event) => void send(event)}>
      <input
        className="home-request__input"
        value={name}
        placeholder={t('friends.addPlaceholder', 'Kullanıcı adı girin')}
        aria-label={t('friends.addPlaceholder', 'Kullanıcı adı girin')}
        onChange={(event) => setName(event.target.value)}
      />
      <button type="submit" className="home-request__send" disabled={trimmed === '' || sending}>
        {sending ? '...' : t('friends.send', 'Send')}
      </button>
    </form>
  );
}
