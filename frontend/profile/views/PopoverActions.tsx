import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import type { UserProfile } from '../types';
import { useProfileModalStore } from '../useProfileModalStore';
import { useAddFriend, useSendMessage } from './profileActions';
import { useFriendOrPending } from './usePendingOrFriend';

/** "View Profile" for everyone; for others also "Send Message" and, when not friends, add-friend. */
export function PopoverActions({
  profile,
  onClose,
}: {
  profile: UserProfile;
  onClose: () => void;
}) {
  const t = useT();
  const meId = useAuthStore((s) => s.user?.id);
  const own = meId === profile.id;
  const related = useFriendOrPending(profile.id);
  const sendMessage = useSendMessage(profile.id, onClose);
  const addFriend = useAddFriend(profile.username);
  const label = t('contextMenu.addFriend', 'Arkadaş Ekle');
  return (
    <div className="profile-card__actions">
      <button
        type="button"
        className="btn btn--secondary btn--sm"
        onClick={() => {
          useProfileModalStore.getState().openProfile(profile.id);
          onClose();
        }}
      >
        {t('contextMenu.viewProfile')}
      </button>
      {!own && (
        <button
          type="button"
          className="btn btn--primary btn--sm"
          onClick={() => void sendMessage()}
        >
          {t('contextMenu.sendMessage')}
        </button>
      )}
      {!own && !related && (
        <button
          type="button"
          className="btn btn--secondary btn--sm"
          title={label}
          aria-label={label}
          disabled={addFriend.busy}
          onClick={() => void addFriend.send()}
        >
          +
        </button>
      )}
    </div>
  );
}
