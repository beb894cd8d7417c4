import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { useMessageStore } from '../chat/useMessageStore';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { resetUserStores } from '../session/resetRegistry';
import { fakeApi } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import type { User } from '../session/types';
import { memberMenuShape, type MemberMenuFacts } from './memberMenuItems';
import { composeApp } from '../shell/composition';
import { renderHook, waitFor } from '@testing-library/react';
import { reloadFriends, useFriendsAtSignIn } from './friendLoading';
import { findFriend } from './socialEvents';
import type { Friend, FriendRequest } from './types';
import { useFriendStore } from './useFriendStore';

composeApp();

const ada: Friend = { id: 'u-ada', username: 'ada', displayName: 'Ada', status: 'ONLINE' };
const bo: Friend = { id: 'u-bo', username: 'bo', status: 'OFFLINE' };
const request = (id: string, requesterId: string, addresseeId: string): FriendRequest => ({
  id,
  requesterId,
  addresseeId,
  status: 'PENDING',
  createdAt: '2026-01-01T00:00:00.000Z',
});

let api: ReturnType<typeof fakeApi>;
beforeEach(() => {
  api = fakeApi(() => ({ status: 500 }));
  useAuthStore.setState({ user: { id: 'u-me', username: 'me' } as User });
  useFriendStore.getState().reset();
  useMessageStore.setState({ dmChannels: [], dmMessages: {}, dmUnreadCounts: {} });
});
afterEach(() => api.restore());

describe('the user menu', () => {
  const facts = (over: Partial<MemberMenuFacts>): MemberMenuFacts => ({
    meId: 'u-me',
    targetId: 'u-ada',
    friendIds: [],
    requests: [],
    isServerOwner: false,
    targetIsOwner: false,
    ownsOtherServer: true,
    ...over,
  });
  test.each([
    ['self', { targetId: 'u-me' }, { add: null, invite: false, remove: false, moderate: false }],
    ['a stranger', {}, { add: 'add', invite: true, remove: false, moderate: false }],
    [
      'a friend',
      { friendIds: ['u-ada'] },
      { add: null, invite: true, remove: true, moderate: false },
    ],
    [
      'someone the user asked',
      { requests: [request('r1', 'u-me', 'u-ada')] },
      { add: null, invite: true, remove: false, moderate: false },
    ],
    [
      'someone who asked the user',
      { requests: [request('r1', 'u-ada', 'u-me')] },
      { add: 'pending', invite: true, remove: false, moderate: false },
    ],
    [
      'a member, seen by the owner',
      { isServerOwner: true },
      { add: 'add', invite: true, remove: false, moderate: true },
    ],
    [
      'the owner, seen by the owner',
      { isServerOwner: true, targetIsOwner: true },
      { add: 'add', invite: true, remove: false, moderate: false },
    ],
    [
      'a stranger, with no other own server',
      { ownsOtherServer: false },
      { add: 'add', invite: false, remove: false, moderate: false },
    ],
  ])('for %s', (_who, over, shape) => {
    expect(memberMenuShape(facts(over))).toEqual(shape);
  });
});

describe('presence of friends', () => {
  // Both lists take the status itself: Active Now shows idle and do-not-disturb as members do.
  test.each([
    ['ONLINE', true],
    ['IDLE', true],
    ['DO_NOT_DISTURB', true],
    ['IN_GAME', true],
    ['OFFLINE', false],
  ])('"%s" keeps the friend online: %s, with that status', (status, listed) => {
    useFriendStore.setState({ friends: [ada], onlineFriends: [{ ...ada }] });
    dispatchSocketEvent('user:status', { userId: 'u-ada', status });
    const store = useFriendStore.getState();
    expect(store.onlineFriends.map((f) => f.status)).toEqual(listed ? [status] : []);
    expect(store.friends[0]?.status).toBe(status);
  });

  test('a friend listed online from the load takes every later status in Active Now', () => {
    const idle = { ...ada, status: 'IDLE' as const };
    useFriendStore.setState({ friends: [idle], onlineFriends: [{ ...idle }] });
    dispatchSocketEvent('user:status', { userId: 'u-ada', status: 'DO_NOT_DISTURB' });
    expect(useFriendStore.getState().onlineFriends[0]?.status).toBe('DO_NOT_DISTURB');
  });

  test('a friend coming online joins the online list once; strangers join nothing', () => {
    useFriendStore.setState({ friends: [ada, bo], onlineFriends: [] });
    dispatchSocketEvent('user:status', { userId: 'u-bo', status: 'ONLINE' });
    dispatchSocketEvent('user:status', { userId: 'u-bo', status: 'IDLE' });
    dispatchSocketEvent('user:status', { userId: 'u-stranger', status: 'ONLINE' });
    expect(useFriendStore.getState().onlineFriends.map((f) => f.id)).toEqual(['u-bo']);
  });

  test('events that change nothing keep both lists as they are, so nothing redraws', () => {
    useFriendStore.setState({ friends: [ada], onlineFriends: [{ ...ada }] });
    const before = useFriendStore.getState();
    dispatchSocketEvent('user:status', { userId: 'u-ada', status: ada.status ?? 'ONLINE' });
    dispatchSocketEvent('user:activity', { userId: 'u-bo', activity: 'LoL', details: null });
    dispatchSocketEvent('user:status', { userId: 'u-bo', status: 'OFFLINE' });
    const after = useFriendStore.getState();
    expect([after.friends, after.onlineFriends]).toEqual([before.friends, before.onlineFriends]);
    expect(after.friends).toBe(before.friends);
    expect(after.onlineFriends).toBe(before.onlineFriends);
  });

  test('an activity reaches both lists and null clears it', () => {
    useFriendStore.setState({ friends: [ada], onlineFriends: [{ ...ada }] });
    dispatchSocketEvent('user:activity', { userId: 'u-ada', activity: 'VALORANT', details: 'x' });
    expect(useFriendStore.getState().onlineFriends[0]?.currentActivity).toBe('VALORANT');
    dispatchSocketEvent('user:activity', { userId: 'u-ada', activity: null, details: null });
    const { friends, onlineFriends } = useFriendStore.getState();
    expect([friends[0]?.currentActivity, onlineFriends[0]?.currentActivity]).toEqual([null, null]);
  });
});

describe('friend events', () => {
  test('a repeated accept adds the friend once, online, and clears the request', () => {
    useFriendStore.setState({ pendingRequests: [request('r1', 'u-me', 'u-ada')] });
    dispatchSocketEvent('friend:request_accepted', { friend: ada });
    dispatchSocketEvent('friend:request_accepted', { friend: ada });
    const store = useFriendStore.getState();
    expect(store.friends.map((f) => f.id)).toEqual(['u-ada']);
    expect(store.onlineFriends.map((f) => f.id)).toEqual(['u-ada']);
    expect(store.pendingRequests).toEqual([]);
  });

  test("an accepted request's notification is marked read; others stay unread", () => {
    useNotificationStore.getState().reset();
    const incoming = (id: string, from: Friend) => ({
      ...request(id, from.id, 'u-me'),
      requester: from,
    });
    dispatchSocketEvent('friend:request_received', incoming('r1', ada));
    dispatchSocketEvent('friend:request_received', incoming('r2', bo));
    expect(useNotificationStore.getState().unreadCount).toBe(2);
    dispatchSocketEvent('friend:request_accepted', { friend: ada });
    const { notifications, unreadCount } = useNotificationStore.getState();
    expect(unreadCount).toBe(1);
    expect(notifications.map((n) => [n.title, n.read])).toEqual([
      ['bo', false],
      ['Ada', true],
    ]);
  });

  test("a rejection drops the sender's sent request, so the add item shows again", () => {
    useFriendStore.setState({
      pendingRequests: [request('r1', 'u-me', 'u-ada'), request('r3', 'u-me', 'u-bo')],
    });
    dispatchSocketEvent('friend:request_rejected', { requestId: 'r1', userId: 'u-ada' });
    dispatchSocketEvent('friend:request_rejected', { userId: 'u-bo' });
    const { pendingRequests } = useFriendStore.getState();
    expect(pendingRequests.map((r) => r.id)).toEqual(['r3']);
    const facts: MemberMenuFacts = {
      meId: 'u-me',
      targetId: 'u-ada',
      friendIds: [],
      requests: pendingRequests,
      isServerOwner: false,
      targetIsOwner: false,
      ownsOtherServer: false,
    };
    expect(memberMenuShape(facts).add).toBe('add');
  });

  test('a received request goes first once; a removal forgets the friend and any request', () => {
    const incoming = { ...request('r2', 'u-bo', 'u-me'), requester: bo };
    dispatchSocketEvent('friend:request_received', incoming);
    dispatchSocketEvent('friend:request_received', incoming);
    expect(useFriendStore.getState().pendingRequests.map((r) => r.id)).toEqual(['r2']);

    useFriendStore.setState({ friends: [ada, bo], onlineFriends: [ada] });
    dispatchSocketEvent('friend:removed', { userId: 'u-ada' });
    dispatchSocketEvent('friend:removed', { userId: 'u-bo' });
    const store = useFriendStore.getState();
    expect([store.friends, store.onlineFriends, store.pendingRequests]).toEqual([[], [], []]);
  });

  test('the realtime area finds a friend by id', () => {
    useFriendStore.setState({ friends: [ada] });
    expect(findFriend('u-ada')?.username).toBe('ada');
    expect(findFriend('u-bo')).toBeUndefined();
  });

  test('signing out empties the friends store for the next account', () => {
    useFriendStore.setState({
      friends: [ada],
      onlineFriends: [ada],
      pendingRequests: [request('r1', 'u-ada', 'u-me')],
    });
    resetUserStores();
    const { friends, onlineFriends, pendingRequests } = useFriendStore.getState();
    expect([friends, onlineFriends, pendingRequests]).toEqual([[], [], []]);
  });
});

describe('loading at sign-in', () => {
  test('friends, online friends and requests load once a user is signed in, without home', async () => {
    api.restore();
    api = fakeApi((r) => {
      if (r.path === '/friends') return { status: 200, data: [{ id: 'f1', friend: ada }] };
      if (r.path === '/friends/online') return { status: 200, data: [{ id: 'f1', friend: ada }] };
      if (r.path === '/friends/pending')
        return { status: 200, data: [request('r1', 'u-me', 'u-bo')] };
      return { status: 404 };
    });
    renderHook(() => useFriendsAtSignIn());
    await waitFor(() => expect(useFriendStore.getState().pendingRequests).toHaveLength(1));
    await waitFor(() =>
      expect(useFriendStore.getState().friends.map((f) => f.id)).toEqual(['u-ada']),
    );
    expect(useFriendStore.getState().onlineFriends.map((f) => f.id)).toEqual(['u-ada']);
    expect(api.seen.filter((r) => r.path === '/friends')).toHaveLength(1);
  });
});

describe('the reconnect resync', () => {
  test('held lists are read again with their statuses; one arriving during the read wins', async () => {
    useFriendStore.setState({ friends: [ada, bo], onlineFriends: [{ ...ada }] });
    let answered: () => void = () => {};
    const asked = new Promise<void>((resolve) => {
      api.restore();
      api = fakeApi(async (r) => {
        if (r.path === '/friends/online') {
          resolve();
          await new Promise<void>((go) => (answered = go));
          return { status: 200, data: [{ id: 'f1', friend: { ...ada, status: 'IDLE' } }] };
        }
        if (r.path === '/friends')
          return {
            status: 200,
            data: [
              { id: 'f1', friend: { ...ada, status: 'IDLE' } },
              { id: 'f2', friend: bo },
            ],
          };
        return { status: 404 };
      });
    });
    const done = reloadFriends();
    await asked;
    // Bo comes online while the lists are on their way, which still say offline.
    dispatchSocketEvent('user:status', { userId: 'u-bo', status: 'DO_NOT_DISTURB' });
    answered();
    await done;
    const { friends, onlineFriends } = useFriendStore.getState();
    expect(friends.map((f) => [f.id, f.status])).toEqual([
      ['u-ada', 'IDLE'],
      ['u-bo', 'DO_NOT_DISTURB'],
    ]);
    expect(onlineFriends.map((f) => [f.id, f.status])).toEqual([
      ['u-ada', 'IDLE'],
      ['u-bo', 'DO_NOT_DISTURB'],
    ]);
  });
});
