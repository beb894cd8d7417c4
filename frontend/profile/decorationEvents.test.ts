import { beforeEach, describe, expect, test } from 'vitest';
import { useMessageStore } from '../chat/useMessageStore';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { useFriendStore } from '../social/useFriendStore';
import type { CosmeticItem } from './cosmetics/types';
import { composeApp } from '../shell/composition';
import { useProfileRevisions } from './userChanges';

composeApp();

const ring: CosmeticItem = {
  id: 'deco-ice-crystal',
  type: 'AVATAR_DECORATION',
  name: 'Ice Crystal',
  rarity: 'RARE',
  styleConfig: { avatarDecoEffect: 'ice-crystal' },
};
const me = {
  id: 'u-demo',
  email: 'demo@brivan.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
};

const member = (userId: string) => ({
  id: `m-${userId}`,
  userId,
  roles: [],
  user: { id: userId, username: userId },
});

beforeEach(() => {
  useAuthStore.setState({ user: { ...me, activeNamePlateId: 'plate-rgb' } });
  useServerStore.getState().reset();
  useFriendStore.getState().reset();
});

test('the signed-in user takes the new items, merged into the record it has', () => {
  dispatchSocketEvent('user:decorations_updated', {
    userId: 'u-demo',
    decorations: { activeAvatarDecorationId: ring.id, activeAvatarDecoration: ring },
  });
  expect(useAuthStore.getState().user).toEqual({
    ...me,
    activeNamePlateId: 'plate-rgb',
    activeAvatarDecorationId: ring.id,
    activeAvatarDecoration: ring,
  });
});

test('an item taken off is cleared', () => {
  dispatchSocketEvent('user:decorations_updated', {
    userId: 'u-demo',
    decorations: { activeNamePlateId: null, activeNamePlate: null },
  });
  expect(useAuthStore.getState().user?.activeNamePlateId).toBeNull();
});

test.each([
  ['another user', { userId: 'u-mira', decorations: { activeAvatarDecoration: ring } }],
  ['no user id', { decorations: { activeAvatarDecoration: ring } }],
  ['no decorations', { userId: 'u-demo' }],
  ['a list for decorations', { userId: 'u-demo', decorations: [ring] }],
  ['nothing at all', null],
])('%s changes nothing of the signed-in user', (_name, payload) => {
  const before = useAuthStore.getState().user;
  dispatchSocketEvent('user:decorations_updated', payload);
  expect(useAuthStore.getState().user).toBe(before);
});

test('only the equipped-item fields of an update are taken', () => {
  dispatchSocketEvent('user:decorations_updated', {
    userId: 'u-demo',
    decorations: {
      id: 'u-other',
      email: 'x@y.z',
      activeThemeId: 'seed-theme-x',
      activeNameColor: 7,
    },
  });
  const user = useAuthStore.getState().user;
  expect([user?.id, user?.email, user?.activeThemeId, user?.activeNameColor]).toEqual([
    'u-demo',
    'demo@brivan.test',
    'seed-theme-x',
    undefined,
  ]);
});

test('a signed-out page ignores the event', () => {
  useAuthStore.setState({ user: null });
  dispatchSocketEvent('user:decorations_updated', {
    userId: 'u-demo',
    decorations: { activeThemeId: null },
  });
  expect(useAuthStore.getState().user).toBeNull();
});

test('every member record of the wearer takes the items, in the open list and the cached ones', () => {
  const servers = useServerStore.getState();
  servers.setMembers([member('u-mira'), member('u-demo')]);
  useServerStore.setState({ membersCache: { 's-other': [member('u-mira')] } });
  dispatchSocketEvent('user:decorations_updated', {
    userId: 'u-mira',
    decorations: { activeAvatarDecorationId: ring.id, activeAvatarDecoration: ring },
  });
  const state = useServerStore.getState();
  expect(state.members.map((m) => m.user?.activeAvatarDecoration?.id)).toEqual([
    ring.id,
    undefined,
  ]);
  expect(state.membersCache['s-other']?.[0]?.user?.activeAvatarDecoration).toEqual(ring);
  expect(useAuthStore.getState().user?.activeAvatarDecoration).toBeUndefined();
});

test('the friend lists take the items of a friend who changes them', () => {
  const mira = { id: 'u-mira', username: 'mira' };
  useFriendStore.getState().setFriends([mira, { id: 'u-kaan', username: 'kaan' }]);
  useFriendStore.getState().setOnlineFriends([mira]);
  dispatchSocketEvent('user:decorations_updated', {
    userId: 'u-mira',
    decorations: { activeAvatarDecorationId: ring.id, activeAvatarDecoration: ring },
  });
  const friends = useFriendStore.getState();
  expect(friends.friends.map((f) => f.activeAvatarDecoration?.id)).toEqual([ring.id, undefined]);
  expect(friends.onlineFriends[0]?.activeAvatarDecoration).toEqual(ring);
});

describe('every record of a user follows their changes', () => {
  const miraDm = {
    id: 'd1',
    members: [
      { userId: 'u-demo', username: 'demo' },
      { userId: 'u-mira', username: 'mira', avatarUrl: '/old.png', activeAvatarDecoration: ring },
    ],
  };
  const said = (id: string, userId = 'u-mira') => ({
    id,
    userId,
    user: { username: userId.slice(2), avatarUrl: '/old.png' },
    content: 'hi',
    createdAt: '2026-01-01T00:00:00Z',
  });
  const miraRecords = () => {
    const messages = useMessageStore.getState();
    return {
      dmMember: messages.dmChannels[0]?.members[1],
      dmAuthor: messages.dmMessages.d1?.[0]?.user,
      channelAuthor: messages.messages.c1?.[0]?.user,
      member: useServerStore.getState().members[0]?.user,
      friend: useFriendStore.getState().friends[0],
    };
  };

  beforeEach(() => {
    useMessageStore.getState().reset();
    useProfileRevisions.getState().reset();
    useMessageStore.getState().setDmChannels([miraDm]);
    useMessageStore.getState().setDmMessages('d1', [said('m1'), said('m2', 'u-demo')], null, false);
    useMessageStore.getState().setMessages('c1', [said('m3')], null, false);
    useServerStore.getState().setMembers([member('u-mira')]);
    useFriendStore
      .getState()
      .setFriends([{ id: 'u-mira', username: 'mira', activeAvatarDecoration: ring }]);
  });

  test('a ring taken off leaves the conversation list, its header and the friend alike', () => {
    dispatchSocketEvent('user:decorations_updated', {
      userId: 'u-mira',
      decorations: { activeAvatarDecorationId: null, activeAvatarDecoration: null },
    });
    const records = miraRecords();
    expect(records.dmMember?.activeAvatarDecoration).toBeNull();
    expect(records.friend?.activeAvatarDecoration).toBeNull();
    expect(useMessageStore.getState().dmChannels[0]?.members[0]).toEqual(miraDm.members[0]);
    expect(useProfileRevisions.getState().revisions).toEqual({ 'u-mira': 1 });
  });

  test('a new picture and name reach members, friends, conversations and held messages', () => {
    dispatchSocketEvent('user:profile_updated', {
      userId: 'u-mira',
      profile: { avatarUrl: '/new.png', displayName: 'Mira K', bio: 'hello', email: 'x@y.z' },
    });
    const records = miraRecords();
    for (const record of Object.values(records)) {
      expect(record).toMatchObject({ avatarUrl: '/new.png', displayName: 'Mira K' });
      expect(record).not.toHaveProperty('email');
    }
    // The other author's messages keep theirs.
    expect(useMessageStore.getState().dmMessages.d1?.[1]?.user?.avatarUrl).toBe('/old.png');
    expect(useProfileRevisions.getState().revisions).toEqual({ 'u-mira': 1 });
  });

  test('without the event, the next message of the user brings their current picture', () => {
    dispatchSocketEvent('dm:new', {
      dmChannelId: 'd1',
      message: { ...said('m4'), user: { username: 'mira', avatarUrl: '/new.png' } },
    });
    const records = miraRecords();
    expect([
      records.dmMember?.avatarUrl,
      records.member?.avatarUrl,
      records.friend?.avatarUrl,
    ]).toEqual(['/new.png', '/new.png', '/new.png']);
    // The same message again changes nothing more.
    const before = useMessageStore.getState().dmChannels[0]?.members;
    dispatchSocketEvent('dm:new', {
      dmChannelId: 'd1',
      message: { ...said('m4'), user: { username: 'mira', avatarUrl: '/new.png' } },
    });
    expect(useMessageStore.getState().dmChannels[0]?.members).toBe(before);
  });
});
