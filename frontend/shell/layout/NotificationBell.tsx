import { useEffect, useRef } from 'react';
import { useNavigate } from 'react-router-dom';
import { useMessageStore } from '../../chat/useMessageStore';
import { joinInvitedParty } from '../../games/partyActions';
import { usePartyStore } from '../../games/usePartyStore';
import { NotificationItem } from '../../realtime/NotificationItem';
import { useNotificationStore, type InAppNotification } from '../../realtime/useNotificationStore';
import { useT } from '../i18n/useT';
import { BellIcon } from '../ui/icons';
import { Tooltip } from '../ui/Tooltip';
import { serverActions } from './serverStoreView';
import { useEscapeLayer } from '../ui/useEscapeLayer';

/** A count as a badge shows it: the number, or "99+" above 99. */
export function badgeText(count: number): string {
  return count > 99 ? '99+' : String(count);
}

export function NotificationBell() {
  const t = useT();
  const navigate = useNavigate();
  const ref = useRef<HTMLDivElement>(null);
  const notifications = useNotificationStore((s) => s.notifications);
  const unreadCount = useNotificationStore((s) => s.unreadCount);
  const isOpen = useNotificationStore((s) => s.isOpen);
  const invites = usePartyStore((s) => s.invites);
  const { togglePopup, closePopup, markRead, markAllRead } = useNotificationStore.getState();

  useEscapeLayer(closePopup, isOpen);
  useEffect(() => {
    if (!isOpen) return;
    const onPress = (e: MouseEvent) => {
      if (!ref.current?.contains(e.target as Node)) useNotificationStore.getState().closePopup();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [isOpen]);

  const choose = (n: InAppNotification) => {
    markRead(n.id);
    closePopup();
    const messages = useMessageStore.getState();
    if (n.type === 'dm' && n.dmChannelId) {
      serverActions.setActiveServer(null);
      messages.setActiveDmChannel(n.dmChannelId);
      void navigate('/');
    } else if (n.type === 'server_message' && n.serverId) {
      serverActions.setActiveServer(n.serverId);
      messages.setActiveDmChannel(null);
      if (n.channelId) serverActions.setActiveChannel(n.channelId);
      void navigate('/channels');
    } else if (n.type === 'friend_request') {
      serverActions.setActiveServer(null);
      messages.setActiveDmChannel(null);
      void navigate('/');
    } else if (n.type === 'party_invite') {
      void navigate('/lfg');
    }
  };
  // Joining from the bell: the team-finding page then shows the party.
  const join = async (n: InAppNotification, partyId: string) => {
    markRead(n.id);
    closePopup();
    if (await joinInvitedParty(partyId)) void navigate('/lfg');
  };
  const pendingInvite = (n: InAppNotification) =>
    n.type === 'party_invite' && n.partyId && invites.some((i) => i.partyId === n.partyId)
      ? n.partyId
      : undefined;

  const title = t('notificationIsland.title');
  return (
    <div className="bell" ref={ref}>
      <Tooltip content={title} position="bottom">
        <button
          type="button"
          className="bell__button"
          aria-label={title}
          aria-expanded={isOpen}
          onClick={togglePopup}
        >
          <BellIcon size={15} />
          {unreadCount > 0 && <span className="bell__badge">{badgeText(unreadCount)}</span>}
        </button>
      </Tooltip>
      {isOpen && (
        <div className="bell__popup" role="dialog" aria-label={title}>
          <header className="bell__header">
            <h3>{title}</h3>
            {unreadCount > 0 && (
              <button type="button" className="bell__mark" onClick={markAllRead}>
                {t('notificationIsland.markAllRead')}
              </button>
            )}
          </header>
          {notifications.length === 0 ? (
            <p className="bell__empty">{t('notificationIsland.noNotifications')}</p>
          ) : (
            <ul className="bell__list">
              {notifications.map((n) => {
                const partyId = pendingInvite(n);
                return (
                  <li key={n.id} className={partyId ? 'bell__entry' : undefined}>
                    <NotificationItem item={n} onClick={() => choose(n)} />
                    {partyId && (
                      <button
                        type="button"
                        className="bell__join"
                        aria-label={`Katıl: ${n.title}`}
                        onClick={() => void join(n, partyId)}
                      >
                        Katıl
                      </button>
                    )}
                  </li>
                );
              })}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}
