import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { DecoratedAvatar } from '../DecoratedAvatar';
import { DisplayName } from '../DisplayName';
import type { MutualFriend, MutualServer } from '../types';
import { useProfileModalStore } from '../useProfileModalStore';
import { membersText } from './memberCount';
import { ServerGridIcon } from './ServerGridIcon';
import { avatarStatus } from './statusLabels';
import { StatusLine } from './StatusLine';
import type { MutualList } from './useProfileModalData';

function ListState({ list }: { list: MutualList<unknown> }) {
  const t = useT();
  if (list.state === 'failed') return <div className="profile-empty">{t('common.error')}</div>;
  return (
    <div className="profile-empty">
      <Spinner size={24} />
    </div>
  );
}

export function MutualFriendsTab({ list }: { list: MutualList<MutualFriend> }) {
  const t = useT();
  const openProfile = useProfileModalStore((s) => s.openProfile);
  if (list.state !== 'loaded') return <ListState list={list} />;
  if (list.items.length === 0) {
    return (
      <div className="profile-empty">
        <span aria-hidden="true">👥</span>
        <p>{t('profile.noMutualFriends')}</p>
      </div>
    );
  }
  return (
    <div className="profile-grid">
      {list.items.map((friend) => {
        const name = friend.displayName || friend.username;
        return (
          <button
            key={friend.id}
            type="button"
            className="profile-grid__item"
            onClick={() => openProfile(friend.id)}
          >
            <DecoratedAvatar
              src={friend.avatarUrl}
              alt={name}
              size="sm"
              status={avatarStatus(friend.status)}
              decoration={friend.activeAvatarDecoration}
            />
            <span className="profile-grid__text">
              <DisplayName name={name} nameColor={friend.activeNameColor} className="" />
              <StatusLine status={friend.status} />
            </span>
          </button>
        );
      })}
    </div>
  );
}

export function MutualServersTab({ list }: { list: MutualList<MutualServer> }) {
  const t = useT();
  if (list.state !== 'loaded') return <ListState list={list} />;
  if (list.items.length === 0) {
    return (
      <div className="profile-empty">
        <span aria-hidden="true">🏠</span>
        <p>{t('profile.noMutualServers')}</p>
      </div>
    );
  }
  return (
    <div className="profile-grid">
      {list.items.map((server) => (
        <div key={server.id} className="profile-grid__item">
          <ServerGridIcon server={server} />
          <span className="profile-grid__text">
            <span>{server.name}</span>
            <span className="profile-grid__muted">{membersText(t, server.memberCount ?? 0)}</span>
          </span>
        </div>
      ))}
    </div>
  );
}
