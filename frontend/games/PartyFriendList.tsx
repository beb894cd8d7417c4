import type { Friend } from '../social/types';
import { Button } from '../shell/ui/Button';

interface Props {
  friends: Friend[];
  /** Whose invite is on its way. */
  sending: string | null;
  onInvite: (friend: Friend) => void;
}

/** The friends who can still be invited to the party. */
export function PartyFriendList({ friends, sending, onInvite }: Props) {
  return (
    <section className="party-friends" aria-label="Arkadaşlar">
      <h4 className="party-friends__title">Arkadaşlar</h4>
      {friends.length === 0 ? (
        <p className="party-friends__empty">Davet edilecek arkadaş yok</p>
      ) : (
        <ul className="party-friends__list">
          {friends.map((friend) => (
            <li key={friend.id} className="party-friends__row">
              <span className="party-friends__names">
                <strong>{friend.displayName || friend.username}</strong>
                <span>@{friend.username}</span>
              </span>
              <Button
                size="sm"
                loading={sending === friend.id}
                disabled={sending !== null}
                onClick={() => onInvite(friend)}
              >
                Davet Et
              </Button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
