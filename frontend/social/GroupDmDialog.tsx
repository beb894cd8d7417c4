import clsx from 'clsx';
import { useState } from 'react';
import { useMessageStore } from '../chat/useMessageStore';
import { getApiErrorReason } from '../session/apiErrors';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Modal } from '../shell/ui/Modal';
import { dmService } from './dmService';
import { MAX_DM_MEMBERS } from './dmNames';
import { useFriendStore } from './useFriendStore';
import './social.css';

const MAX_PICKED = MAX_DM_MEMBERS - 1;

/** Picks up to four friends and starts a group conversation with them. */
export function GroupDmDialog({ onClose }: { onClose: () => void }) {
  const t = useT();
  const friends = useFriendStore((s) => s.friends);
  const [picked, setPicked] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const toggle = (id: string) =>
    setPicked((list) =>
      list.includes(id)
        ? list.filter((x) => x !== id)
        : list.length < MAX_PICKED
          ? [...list, id]
          : list,
    );

  const create = async () => {
    if (picked.length === 0 || busy) return;
    setBusy(true);
    setError(null);
    try {
      const channel = await dmService.createGroupDmChannel(picked);
      const store = useMessageStore.getState();
      store.addDmChannel(channel);
      onClose();
      store.setActiveDmChannel(channel.id);
    } catch (failure) {
      setError(getApiErrorReason(failure) ?? 'Failed to create group DM');
      setBusy(false);
    }
  };

  const title = t('groupDm.createGroup', 'Create Group DM');
  return (
    <Modal open onClose={onClose} title={title} width="sm">
      <p className="group-dm__line">
        {t('groupDm.selectFriends', 'Select Friends')} · {picked.length}/{MAX_PICKED} ·{' '}
        {t('groupDm.maxMembers', 'Maximum 5 members')}
      </p>
      {friends.length === 0 ? (
        <p className="group-dm__empty">{t('friends.noFriends', 'No friends yet')}</p>
      ) : (
        <ul className="group-dm__friends">
          {friends.map((friend) => {
            const on = picked.includes(friend.id);
            return (
              <li key={friend.id}>
                <button
                  type="button"
                  className={clsx('friend-pick', on && 'friend-pick--on')}
                  aria-pressed={on}
                  onClick={() => toggle(friend.id)}
                >
                  <DecoratedAvatar
                    src={friend.avatarUrl}
                    alt={friend.displayName || friend.username}
                    size="sm"
                    decoration={friend.activeAvatarDecoration}
                  />
                  <span>{friend.displayName || friend.username}</span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {error && (
        <p className="group-dm__error" role="alert">
          {error}
        </p>
      )}
      <footer className="group-dm__actions">
        <Button variant="ghost" onClick={onClose}>
          {t('common.cancel')}
        </Button>
        <Button disabled={picked.length === 0 || busy} onClick={() => void create()}>
          {busy ? '...' : t('common.create')}
        </Button>
      </footer>
    </Modal>
  );
}
