import { DecoratedAvatar } from '../../../profile/DecoratedAvatar';
import type { Friend } from '../../types';
import { openProfile } from '../../../profile/useProfileModalStore';
import { useFriendStore } from '../../useFriendStore';

/** What a friend is doing, as the card's second line reads it. */
export function activityLine(
  friend: Pick<Friend, 'currentActivity' | 'currentActivityDetails'>,
): string {
  const activity = friend.currentActivity;
  if (!activity) return 'Çevrimiçi';
  const lower = activity.toLowerCase();
  if (lower.includes('lol') || lower.includes('league')) return `🎮 ${activity}`;
  if (lower.includes('spotify')) return `🎵 ${friend.currentActivityDetails || activity}`;
  return activity;
}

export function ActiveFriendsCard() {
  const online = useFriendStore((s) => s.onlineFriends);
  if (online.length === 0) return <div className="home-card__muted">Çevrimiçi arkadaş yok</div>;
  return (
    <ul className="home-active">
      {online.slice(0, 5).map((friend) => (
        <li key={friend.id}>
          <button
            type="button"
            onClick={(event) => {
              event.stopPropagation();
              openProfile(friend.id);
            }}
          >
            <DecoratedAvatar
              src={friend.avatarUrl}
              alt={friend.displayName || friend.username}
              size="sm"
              status={friend.status ?? 'ONLINE'}
            />
            <span>
              <span className="home-card__line">{friend.displayName || friend.username}</span>
              <span className="home-card__muted">{activityLine(friend)}</span>
            </span>
          </button>
        </li>
      ))}
    </ul>
  );
}
