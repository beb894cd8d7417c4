import { useRef } from 'react';
import type { DmChannel } from '../chat/types';
import { useMessageStore } from '../chat/useMessageStore';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { useT } from '../shell/i18n/useT';
import { dmService } from './dmService';
import { MAX_DM_MEMBERS } from './dmNames';
import { useFriendStore } from './useFriendStore';
import { useEscapeLayer } from '../shell/ui/useEscapeLayer';

export interface DmAddMemberProps {
  channel: DmChannel;
  onClose: () => void;
}

/** Friends who are not members yet, while the DM has room; a click adds one. */
export function DmAddMember({ channel, onClose }: DmAddMemberProps) {
  const t = useT();
  const friends = useFriendStore((s) => s.friends);
  const busy = useRef(false);
  useEscapeLayer(onClose);
  const full = channel.members.length >= MAX_DM_MEMBERS;
  const candidates = friends.filter((f) => !channel.members.some((m) => m.userId === f.id));

  const add = async (userId: string) => {
    if (busy.current) return;
    busy.current = true;
    try {
      const updated = await dmService.addMemberToChannel(channel.id, userId);
      useMessageStore.getState().updateDmChannel(channel.id, updated);
      onClose();
    } catch {
      /* the list stays open as it was */
    } finally {
      busy.current = false;
    }
  };

  const maxMembers = t('groupDm.maxMembers', 'Maximum 5 members');
  return (
    <div className="dm-add-member" role="dialog" aria-label={t('groupDm.addMember', 'Add Member')}>
      <div className="dm-add-member__title">
        {t('groupDm.addMember', 'Add Member')} ({channel.members.length}/{MAX_DM_MEMBERS})
      </div>
      {full && <p className="dm-add-member__empty">{maxMembers}</p>}
      {!full && candidates.length === 0 && (
        <p className="dm-add-member__empty">{t('friends.noFriends', 'No friends yet')}</p>
      )}
      {!full &&
        candidates.map((friend) => (
          <button
            key={friend.id}
            type="button"
            className="dm-add-member__row"
            onClick={() => void add(friend.id)}
          >
            <DecoratedAvatar
              src={friend.avatarUrl}
              alt={friend.displayName || friend.username}
              size="sm"
              decoration={friend.activeAvatarDecoration}
            />
            <span>{friend.displayName || friend.username}</span>
          </button>
        ))}
    </div>
  );
}
