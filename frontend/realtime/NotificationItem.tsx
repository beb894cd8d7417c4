import clsx from 'clsx';
import type { NotificationType } from './useNotificationStore';
import type { InAppNotification } from './useNotificationStore';
import { icon } from '../shell/ui/icon';
import { useClockText } from '../shell/clock/useClockText';
import { formatRelativeShort } from './relativeTime';
import './notifications.css';

const ICONS: Record<NotificationType, ReturnType<typeof icon>> = {
  dm: icon(<path d="M21 15a2 2 0 0 1-2 2H7l-4 4V5a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2z" />),
  friend_request: icon(
    <path d="M16 21v-2a4 4 0 0 0-4-4H6a4 4 0 0 0-4 4v2M9 11a4 4 0 1 0 0-8 4 4 0 0 0 0 8M19 8v6M22 11h-6" />,
  ),
  party_invite: icon(
    <path d="M17 21v-2a4 4 0 0 0-4-4H5a4 4 0 0 0-4 4v2M9 11a4 4 0 1 0 0-8 4 4 0 0 0 0 8M23 21v-2a4 4 0 0 0-3-3.87M16 3.13a4 4 0 0 1 0 7.75" />,
  ),
  server_message: icon(
    <path d="M22 12h-6l-2 3h-4l-2-3H2M5.45 5.11 2 12v6a2 2 0 0 0 2 2h16a2 2 0 0 0 2-2v-6l-3.45-6.89A2 2 0 0 0 16.76 4H7.24a2 2 0 0 0-1.79 1.11z" />,
  ),
};

export interface NotificationItemProps {
  item: InAppNotification;
  onClick: () => void;
}

/** One row of the bell's popup: icon by type, title, age, one line of body, unread mark. */
export function NotificationItem({ item, onClick }: NotificationItemProps) {
  const Icon = ICONS[item.type];
  const age = useClockText((now) => formatRelativeShort(item.createdAt, now));
  return (
    <button
      type="button"
      className={clsx('notification-item', !item.read && 'notification-item--unread')}
      data-type={item.type}
      onClick={onClick}
    >
      <Icon className="notification-item__icon" />
      <span className="notification-item__text">
        <span className="notification-item__head">
          <span className="notification-item__title">{item.title}</span>
          <time className="notification-item__age" dateTime={item.createdAt}>
            {age}
          </time>
        </span>
        <span className="notification-item__body">{item.body}</span>
      </span>
      {!item.read && <span className="notification-item__dot" aria-hidden="true" />}
    </button>
  );
}
