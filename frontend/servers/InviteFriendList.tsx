import clsx from 'clsx';
import { useState } from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Avatar } from '../shell/ui/Avatar';
import { Button } from '../shell/ui/Button';
import type { Friend } from '../social/types';
import { sendInviteToFriend } from './inviteToFriend';
import type { ServerMember } from './types';

export interface InviteFriendListProps {
  friends: Friend[];
  members: ServerMember[];
  serverId: string;
  serverName: string;
  link: string | null;
}

const STATUS_DOT: Record<string, string> = {
  ONLINE: 'online',
  IN_GAME: 'in-game',
  DO_NOT_DISTURB: 'dnd',
};

const friendName = (friend: Friend) => friend.displayName || friend.username;

/** The friends to invite, searchable; members are marked instead of offered. */
export function InviteFriendList({
  friends,
  members,
  serverId,
  serverName,
  link,
}: InviteFriendListProps) {
  const t = useT();
  const [search, setSearch] = useState('');
  const [sending, setSending] = useState<ReadonlySet<string>>(new Set());
  const memberIds = new Set(members.map((m) => m.userId || m.user?.id));
  const needle = search.toLowerCase();
  const shown = friends.filter(
    (f) =>
      f.username.toLowerCase().includes(needle) ||
      (f.displayName ?? '').toLowerCase().includes(needle),
  );

  const send = async (friend: Friend) => {
    setSending((s) => new Set(s).add(friend.id));
    try {
      await sendInviteToFriend(
        friend.id,
        serverId,
        t('invite.dmMessage', { server: serverName }),
        link,
      );
      toast.success(t('invite.inviteSent', { name: friendName(friend) }));
    } catch {
      toast.error(t('invite.inviteFailed'));
    } finally {
      setSending((s) => {
        const next = new Set(s);
        next.delete(friend.id);
        return next;
      });
    }
  };

  return (
    <section aria-label={t('invite.friendsSection')}>
      <h3 className="invite-modal__heading">{t('invite.friendsSection')}</h3>
      <input
        className="field__control invite-friends__search"
        type="search"
        placeholder={t('invite.searchFriends')}
        aria-label={t('invite.searchFriends')}
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
      {shown.length === 0 ? (
        <p className="invite-friends__empty">{t('invite.noFriends')}</p>
      ) : (
        <ul className="invite-friends__list">
          {shown.map((friend) => (
            <li key={friend.id} className="invite-friends__row">
              <span className="invite-friends__avatar">
                <Avatar src={friend.avatarUrl} alt={friendName(friend)} size="sm" />
                <span
                  className={clsx(
                    'invite-friends__dot',
                    `invite-friends__dot--${STATUS_DOT[friend.status ?? ''] ?? 'offline'}`,
                  )}
                  aria-hidden="true"
                />
              </span>
              <span className="invite-friends__names">
                <strong>{friendName(friend)}</strong>
                <span>{friend.username}</span>
              </span>
              {memberIds.has(friend.id) ? (
                <span className="invite-friends__member">{t('invite.alreadyMember')}</span>
              ) : (
                <Button
                  size="sm"
                  loading={sending.has(friend.id)}
                  onClick={() => void send(friend)}
                >
                  {t('invite.sendInvite')}
                </Button>
              )}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
