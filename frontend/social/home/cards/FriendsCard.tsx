import { DecoratedAvatar } from '../../../profile/DecoratedAvatar';
import { useT } from '../../../shell/i18n/useT';
import { useFriendStore } from '../../useFriendStore';

const SHOWN = 5;

export function FriendsCard() {
  const t = useT();
  const friends = useFriendStore((s) => s.friends);
  const online = useFriendStore((s) => s.onlineFriends);
  const rest = online.length - SHOWN;
  return (
    <div>
      <div className="home-card__big">
        {online.length}
        <span className="home-card__muted"> / {friends.length} arkadaş</span>
      </div>
      <div className="home-avatars" aria-label={t('nav.friends', 'Friends')}>
        {online.slice(0, SHOWN).map((friend) => (
          <DecoratedAvatar
            key={friend.id}
            src={friend.avatarUrl}
            alt={friend.displayName || friend.username}
            size="sm"
          />
        ))}
        {rest > 0 && <span className="home-avatars__more">+{rest}</span>}
      </div>
    </div>
  );
}
