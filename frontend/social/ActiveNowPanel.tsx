import { memo, useMemo, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { DisplayName } from '../profile/DisplayName';
import { PLATED_NAME_CLASS, PlatedRow } from '../profile/PlatedRow';
import { useAuthStore } from '../session/useAuthStore';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { WindowedList } from '../shell/ui/WindowedList';
import { openDmWith } from './friendActions';
import type { Friend } from './types';
import { useFriendStore } from './useFriendStore';
import './activeNow.css';

export interface ActiveNowPanelProps {
  /** Width in pixels. */
  width?: number;
}

/** Online friends with an activity first, in list order, then the others. */
export function activeNowOrder(friends: readonly Friend[]): Friend[] {
  return [
    ...friends.filter((f) => f.currentActivity),
    ...friends.filter((f) => !f.currentActivity),
  ];
}

const friendKey = (friend: Friend) => friend.id;
const estimateFriend = (friend: Friend) => (friend.currentActivity ? 54 : 46);
const friendRow = (friend: Friend) => <FriendRow friend={friend} />;

const FriendRow = memo(function FriendRow({ friend }: { friend: Friend }) {
  const t = useT();
  const meId = useAuthStore((s) => s.user?.id);
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const name = friend.displayName || friend.username;
  // The conversation opens on the home screen, wherever the panel is shown.
  const open = () => {
    openDmWith(friend.id, meId)
      .then(() => {
        if (pathname !== '/') navigate('/');
      })
      .catch(() => toast.error(t('common.error')));
  };
  return (
    <PlatedRow
      as="button"
      plate={friend.activeNamePlate}
      className="active-now__row"
      onClick={open}
    >
      <DecoratedAvatar
        src={friend.avatarUrl}
        alt={name}
        size="sm"
        status={friend.status ?? 'ONLINE'}
        decoration={friend.activeAvatarDecoration}
      />
      <span className="active-now__text">
        <DisplayName
          name={name}
          nameColor={friend.activeNameColor}
          namePlate={friend.activeNamePlate}
          className={PLATED_NAME_CLASS}
        />
        {friend.currentActivity && (
          <span className="active-now__activity">🎮 {friend.currentActivity}</span>
        )}
      </span>
    </PlatedRow>
  );
});

/** The right-hand panel at home: the friends who are online now. */
export function ActiveNowPanel({ width = 240 }: ActiveNowPanelProps) {
  const t = useT();
  const online = useFriendStore((s) => s.onlineFriends);
  const rows = useMemo(() => activeNowOrder(online), [online]);
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  return (
    <section
      className="active-now"
      style={{ width }}
      aria-label={t('activity.activeNow', 'Active Now')}
    >
      <h3 className="active-now__title">{t('activity.activeNow', 'Active Now')}</h3>
      {rows.length === 0 ? (
        <div className="active-now__empty">
          <p className="active-now__quiet">{t('activity.noActiveNow', "It's quiet for now...")}</p>
          <p>
            {t('activity.noActiveNowDesc', 'When friends start an activity, it will show up here.')}
          </p>
        </div>
      ) : (
        <div className="active-now__rows" ref={setScroller}>
          <WindowedList
            scroller={scroller}
            className="active-now__list"
            items={rows}
            itemKey={friendKey}
            estimateSize={estimateFriend}
            renderItem={friendRow}
          />
        </div>
      )}
    </section>
  );
}
