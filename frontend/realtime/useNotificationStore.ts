import { create } from 'zustand';

export type NotificationType = 'dm' | 'server_message' | 'friend_request' | 'party_invite';

export interface InAppNotification {
  id: string;
  type: NotificationType;
  title: string;
  body: string;
  createdAt: string;
  read: boolean;
  dmChannelId?: string;
  serverId?: string;
  channelId?: string;
  channelName?: string;
  serverName?: string;
  avatarUrl?: string;
  /** For "party_invite" entries: the party the user was invited to. */
  partyId?: string;
  /** For "friend_request" entries: who asked. */
  requesterId?: string;
}

export type NewNotification = Omit<InAppNotification, 'id' | 'createdAt' | 'read'>;

export const MAX_NOTIFICATIONS = 50;

interface NotificationState {
  notifications: InAppNotification[];
  unreadCount: number;
  isOpen: boolean;
  addNotification: (fields: NewNotification) => void;
  markRead: (id: string) => void;
  markAllRead: () => void;
  markReadByDmChannel: (dmChannelId: string) => void;
  markReadByChannel: (channelId: string) => void;
  /** Marks read the friend-request entries of a request that has been answered. */
  markReadByRequester: (requesterId: string) => void;
  removeNotification: (id: string) => void;
  /** Drops the entries of a server (by its id or one of its channels), lowering the counter. */
  removeServerNotifications: (serverId: string, channelIds: readonly string[]) => void;
  togglePopup: () => void;
  closePopup: () => void;
  reset: () => void;
}

let sequence = 0;

/** Marks the unread entries that match read; answers the new list and how many it marked. */
function markWhere(
  list: InAppNotification[],
  matches: (n: InAppNotification) => boolean,
): { notifications: InAppNotification[]; marked: number } {
  let marked = 0;
  const notifications = list.map((n) => {
    if (n.read || !matches(n)) return n;
    marked += 1;
    return { ...n, read: true };
  });
  return { notifications, marked };
}

const lowered = (count: number, by: number) => Math.max(0, count - by);

/**
 * The in-app notifications behind the bell, newest first. The counter counts arrivals, not the
 * list: an entry cut past the fiftieth leaves its unread mark in the counter, so the bell still
 * tells how many came until the user marks all read. Marking lowers it by what was marked.
 */
export const useNotificationStore = create<NotificationState>()((set) => ({
  notifications: [],
  unreadCount: 0,
  isOpen: false,

  addNotification: (fields) =>
    set((s) => {
      sequence += 1;
      const now = Date.now();
      const entry: InAppNotification = {
        ...fields,
        id: `notif-${sequence}-${now}`,
        createdAt: new Date(now).toISOString(),
        read: false,
      };
      const notifications = [entry, ...s.notifications].slice(0, MAX_NOTIFICATIONS);
      return { notifications, unreadCount: s.unreadCount + 1 };
    }),

  markRead: (id) =>
    set((s) => {
      const { notifications, marked } = markWhere(s.notifications, (n) => n.id === id);
      return { notifications, unreadCount: lowered(s.unreadCount, marked) };
    }),

  markAllRead: () =>
    set((s) => ({
      notifications: markWhere(s.notifications, () => true).notifications,
      unreadCount: 0,
    })),

  markReadByDmChannel: (dmChannelId) =>
    set((s) => {
      const { notifications, marked } = markWhere(
        s.notifications,
        (n) => n.dmChannelId === dmChannelId,
      );
      return { notifications, unreadCount: lowered(s.unreadCount, marked) };
    }),

  markReadByChannel: (channelId) =>
    set((s) => {
      const { notifications, marked } = markWhere(
        s.notifications,
        (n) => n.channelId === channelId,
      );
      return { notifications, unreadCount: lowered(s.unreadCount, marked) };
    }),

  markReadByRequester: (requesterId) =>
    set((s) => {
      const { notifications, marked } = markWhere(
        s.notifications,
        (n) => n.type === 'friend_request' && n.requesterId === requesterId,
      );
      return { notifications, unreadCount: lowered(s.unreadCount, marked) };
    }),

  removeNotification: (id) =>
    set((s) => {
      const gone = s.notifications.find((n) => n.id === id);
      if (!gone) return s;
      const notifications = s.notifications.filter((n) => n.id !== id);
      return { notifications, unreadCount: lowered(s.unreadCount, gone.read ? 0 : 1) };
    }),

  removeServerNotifications: (serverId, channelIds) =>
    set((s) => {
      const channels = new Set(channelIds);
      const ofServer = (n: InAppNotification) =>
        n.serverId === serverId || (!!n.channelId && channels.has(n.channelId));
      const gone = s.notifications.filter(ofServer);
      if (gone.length === 0) return s;
      return {
        notifications: s.notifications.filter((n) => !ofServer(n)),
        unreadCount: lowered(s.unreadCount, gone.filter((n) => !n.read).length),
      };
    }),

  togglePopup: () => set((s) => ({ isOpen: !s.isOpen })),
  closePopup: () => set({ isOpen: false }),

  reset: () => set({ notifications: [], unreadCount: 0, isOpen: false }),
}));
