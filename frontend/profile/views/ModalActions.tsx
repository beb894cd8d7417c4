import { useT } from '../../shell/i18n/useT';
import type { UserProfile } from '../types';
import { useProfileModalStore } from '../useProfileModalStore';
import { useAddFriend, useSendMessage } from './profileActions';
import { useFriendOrPending } from './usePendingOrFriend';

/** The modal's "Send Message" and "Add Friend"; the latter stays, disabled, once related. */
export function ModalActions({ profile }: { profile: UserProfile }) {
  const t = useT();
  const related = useFriendOrPending(profile.id);
  const sendMessage = useSendMessage(profile.id, () =>
    useProfileModalStore.getState().closeProfile(),
  );
  const addFriend = useAddFriend(profile.username);
  return (
    <div className="profile-card__actions">
      <button type="button" className="btn btn--primary btn--sm" onClick={() => void sendMessage()}>
        {t('profile.sendMessage')}
      </button>
      <button
        type="button"
        className="btn btn--secondary btn--sm"
        disabled={related || addFriend.busy}
        onClick={() => void addFriend.send()}
      >
        {t('profile.addFriend')}
      </button>
    </div>
  );
}
