import { beforeEach, expect, test } from 'vitest';
import { useAuthStore } from '../session/useAuthStore';
import { useNotificationStore, type NewNotification } from './useNotificationStore';
import { composeApp } from '../shell/composition';
import { badgeText } from '../shell/layout/NotificationBell';

composeApp();

const store = useNotificationStore.getState;
const dm = (dmChannelId: string): NewNotification => ({
  type: 'dm',
  title: 'Mira',
  body: 'hi',
  dmChannelId,
});
const inChannel = (channelId: string): NewNotification => ({
  type: 'server_message',
  title: 'Lounge',
  body: '#general: hi',
  channelId,
});

beforeEach(() => store().reset());

test('entries are numbered, newest first, unread', () => {
  store().addNotification(dm('d1'));
  store().addNotification(inChannel('c1'));
  const [newest, oldest] = store().notifications;
  expect(newest).toMatchObject({ type: 'server_message', read: false });
  expect(oldest!.id).toMatch(/^notif-\d+-\d+$/);
  expect(Number(newest!.id.split('-')[1])).toBe(Number(oldest!.id.split('-')[1]) + 1);
  expect(new Date(newest!.createdAt).toISOString()).toBe(newest!.createdAt);
});

test('the cut to 50 never lowers the counter: 60 arrivals list 50 and count 60', () => {
  for (let i = 0; i < 60; i++) store().addNotification(dm(`d${i}`));
  expect(store().notifications).toHaveLength(50);
  expect(store().unreadCount).toBe(60);
  // Marking the listed entries leaves the ten that fell off the list.
  for (const { id } of store().notifications) store().markRead(id);
  expect(store().unreadCount).toBe(10);
  store().addNotification(dm('d-late'));
  store().markAllRead();
  expect(store().unreadCount).toBe(0);
});

test('150 unread arrivals show "99+" on the bell', () => {
  for (let i = 0; i < 150; i++) store().addNotification(inChannel(`c${i}`));
  expect(store().unreadCount).toBe(150);
  expect(badgeText(store().unreadCount)).toBe('99+');
  // Marking a channel whose entry fell off the list marks nothing and lowers nothing.
  store().markReadByChannel('c0');
  expect(store().unreadCount).toBe(150);
  store().markReadByChannel('c149');
  expect(store().unreadCount).toBe(149);
});

test.each([
  ['markRead of an unread entry', (id: string) => store().markRead(id), 2],
  ['markRead twice', (id: string) => (store().markRead(id), store().markRead(id)), 2],
  ['markRead of an unknown id', () => store().markRead('nope'), 3],
  ['markReadByDmChannel', () => store().markReadByDmChannel('d1'), 1],
  ['markReadByChannel', () => store().markReadByChannel('c1'), 2],
  ['removeNotification of an unread entry', (id: string) => store().removeNotification(id), 2],
  ['markAllRead', () => store().markAllRead(), 0],
])('%s', (_, act, unread) => {
  store().addNotification(inChannel('c1'));
  store().addNotification(dm('d1'));
  store().addNotification(dm('d1'));
  act(store().notifications[0]!.id);
  expect(store().unreadCount).toBe(unread);
  expect(store().notifications.filter((n) => !n.read)).toHaveLength(unread);
});

test('the popup opens, closes and toggles', () => {
  store().togglePopup();
  expect(store().isOpen).toBe(true);
  store().togglePopup();
  store().togglePopup();
  store().closePopup();
  expect(store().isOpen).toBe(false);
});

test('signing out empties the list for the next account', () => {
  store().addNotification(dm('d1'));
  store().togglePopup();
  useAuthStore.getState().logout();
  expect(store()).toMatchObject({ notifications: [], unreadCount: 0, isOpen: false });
});
