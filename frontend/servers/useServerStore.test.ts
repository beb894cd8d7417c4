import { beforeEach, describe, expect, test } from 'vitest';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { badgeCount } from './serverLists';
import type { Category, Channel, MemberUser, ServerMember } from './types';
import { useServerStore } from './useServerStore';
import { composeApp } from '../shell/composition';

composeApp();

const store = () => useServerStore.getState();

const channel = (id: string, extra: Partial<Channel> = {}): Channel => ({
  id,
  serverId: 'a',
  name: id,
  type: 'TEXT',
  position: 0,
  ...extra,
});
const category = (id: string): Category => ({ id, name: id, position: 0 });
const member = (userId: string, user: Partial<MemberUser> = {}): ServerMember => ({
  id: `m-${userId}`,
  userId,
  roles: [],
  user: { id: userId, username: userId, ...user },
});

beforeEach(() => {
  store().reset();
  useNotificationStore.getState().reset();
});

describe('selection and the caches', () => {
  test('selecting the already selected server keeps its lists but clears channel and expanded chat', () => {
    store().setActiveServer('a');
    store().setChannels([channel('t1')]);
    store().setActiveChannel('t1');
    store().setExpandedChatMode(true);
    store().setActiveServer('a');
    expect(store()).toMatchObject({
      channels: [channel('t1')],
      activeChannelId: null,
      expandedChatMode: false,
    });
  });

  test('going A, home, A restores the lists from the cache at once', () => {
    store().setActiveServer('a');
    store().setChannels([channel('t1')]);
    store().setMembers([member('u1')]);
    store().setCategories([category('k1')]);
    store().setActiveServer(null);
    expect(store()).toMatchObject({
      channels: [],
      members: [],
      categories: [],
      channelsLoading: false,
    });
    store().setActiveServer('a');
    expect(store()).toMatchObject({
      channels: [channel('t1')],
      members: [member('u1')],
      categories: [category('k1')],
      channelsLoading: false,
    });
  });

  test.each([
    ['no cached list', undefined, true],
    // An empty list that answered is an answer: the server has no channels.
    ['an empty cached list', [], false],
    ['a cached list', [channel('t1')], false],
  ])('a server with %s is loading: %s', (_name, cached, loading) => {
    if (cached) useServerStore.setState({ channelsCache: { b: cached } });
    store().setActiveServer('b');
    expect(store().channelsLoading).toBe(loading);
  });

  test.each([
    ['no cached list', undefined, true],
    ['an empty cached list', [], true],
    ['a cached list', [member('u1')], false],
  ])('a server with %s has its members loading: %s', (_name, cached, loading) => {
    if (cached) useServerStore.setState({ membersCache: { b: cached } });
    store().setActiveServer('b');
    expect(store().membersLoading).toBe(loading);
    store().setMembers([member('u2')]);
    expect(store().membersLoading).toBe(false);
  });

  test('a failed list ends its loading; a new try shows loading again where nothing is held', () => {
    store().setActiveServer('a');
    store().setChannels([channel('t1')]);
    store().failListLoad('members');
    store().failListLoad('members');
    expect(store()).toMatchObject({ failedLists: ['members'], membersLoading: false });
    store().reloadServer();
    expect(store()).toMatchObject({
      failedLists: [],
      reloadRequests: 1,
      membersLoading: true,
      channelsLoading: false,
    });
    store().failListLoad('channels');
    store().setMembers([member('u1')]);
    expect(store().failedLists).toEqual(['channels']);
    // Another server starts with nothing failed; home asks for no reload.
    store().setActiveServer('b');
    expect(store().failedLists).toEqual([]);
    store().setActiveServer(null);
    store().reloadServer();
    expect(store().reloadRequests).toBe(1);
  });

  test('removing the selected server closes its lists and its channel', () => {
    store().setActiveServer('a');
    store().setChannels([channel('t1')]);
    store().setMembers([member('u1')]);
    store().setCategories([category('k1')]);
    store().setActiveChannel('t1');
    store().removeServer('a');
    expect(store()).toMatchObject({
      activeServerId: null,
      channels: [],
      members: [],
      categories: [],
      activeChannelId: null,
    });
    store().setActiveServer('a');
    expect(store()).toMatchObject({ channels: [], channelsLoading: true, membersLoading: true });
  });

  test('removing the selected server drops it, its caches and the selection', () => {
    store().setServers([{ id: 'a', name: 'A', ownerId: 'u', memberCount: 1, createdAt: '' }]);
    store().setActiveServer('a');
    store().setChannels([channel('t1')]);
    store().setActiveServer('b');
    store().setActiveServer('a');
    store().removeServer('a');
    expect(store()).toMatchObject({ servers: [], activeServerId: null, channelsCache: {} });
  });

  test('adding a server twice keeps one', () => {
    const server = { id: 'a', name: 'A', ownerId: 'u', memberCount: 1, createdAt: '' };
    store().addServer(server);
    store().addServer({ ...server });
    expect(store().servers).toHaveLength(1);
  });

  test('selecting a channel clears its unread count and marks its notifications read', () => {
    useNotificationStore
      .getState()
      .addNotification({ type: 'server_message', title: 'S', body: 'b', channelId: 't1' });
    store().incrementUnread('t1', 'a');
    store().incrementUnread('t1', 'a');
    store().setActiveChannel('t1');
    expect(store().unreadCounts).toEqual({});
    expect(store().serverUnreadCounts).toEqual({ a: 2 });
    expect(useNotificationStore.getState().unreadCount).toBe(0);
  });
});

describe('channels and categories', () => {
  test('a reorder item with categoryId null detaches; one without the key keeps its category', () => {
    store().setChannels([
      channel('c1', { categoryId: 'k1', category: category('k1') }),
      channel('c2', { categoryId: 'k1' }),
      channel('c3', { categoryId: 'k1', colSpan: 3 }),
    ]);
    store().reorderChannelsLocal([
      { id: 'c1', position: 4, categoryId: null },
      { id: 'c2', position: 5 },
      { id: 'c3', position: 6, gridRow: 2, colSpan: null },
    ]);
    const [c1, c2, c3] = store().channels;
    expect(c1).toEqual(channel('c1', { position: 4 }));
    expect(c2).toEqual(channel('c2', { categoryId: 'k1', position: 5 }));
    expect(c3).toEqual(channel('c3', { categoryId: 'k1', position: 6, gridRow: 2, colSpan: null }));
  });

  test('removing a category leaves its channels uncategorised', () => {
    store().setCategories([category('k1'), category('k2')]);
    store().setChannels([channel('c1', { categoryId: 'k1' }), channel('c2', { categoryId: 'k2' })]);
    store().removeCategory('k1');
    expect(store().categories).toEqual([category('k2')]);
    expect(store().channels).toEqual([channel('c1'), channel('c2', { categoryId: 'k2' })]);
  });

  test('removing the selected channel clears the selection', () => {
    store().setChannels([channel('c1')]);
    store().setActiveChannel('c1');
    store().removeChannel('c1');
    expect(store().activeChannelId).toBeNull();
  });
});

describe('the server events', () => {
  const selectAWithBCached = () => {
    store().setActiveServer('b');
    store().setChannels([channel('b1', { serverId: 'b', categoryId: 'kb' })]);
    store().setCategories([category('kb')]);
    store().setActiveServer('a');
    store().setChannels([channel('a1', { categoryId: 'ka' })]);
    store().setCategories([category('ka')]);
  };

  test('"server:category_deleted" for the selected server leaves its channels uncategorised', () => {
    selectAWithBCached();
    dispatchSocketEvent('server:category_deleted', { serverId: 'a', categoryId: 'ka' });
    expect(store().categories).toEqual([]);
    expect(store().channels).toEqual([channel('a1')]);
  });

  test('"server:category_deleted" for another server only drops it from that cached list', () => {
    selectAWithBCached();
    dispatchSocketEvent('server:category_deleted', { serverId: 'b', categoryId: 'kb' });
    expect(store().categoriesCache.b).toEqual([]);
    expect(store().channelsCache.b).toEqual([channel('b1', { serverId: 'b', categoryId: 'kb' })]);
    expect(store().categories).toEqual([category('ka')]);
  });

  test('a second "server:channel_created" for a listed channel adds nothing', () => {
    selectAWithBCached();
    const payload = { serverId: 'a', channel: channel('a2') };
    dispatchSocketEvent('server:channel_created', payload);
    dispatchSocketEvent('server:channel_created', payload);
    expect(store().channels.map((c) => c.id)).toEqual(['a1', 'a2']);
  });

  test.each([
    ['server:channel_created', { channel: channel('b2', { serverId: 'b' }) }, ['b1', 'b2']],
    ['server:channel_updated', { channel: { id: 'b1', name: 'renamed' } }, ['b1']],
    ['server:channel_deleted', { channelId: 'b1' }, []],
    [
      'server:channels_reordered',
      { updates: [{ id: 'b1', position: 3, categoryId: null }] },
      ['b1'],
    ],
  ] as const)('%s for another server changes its cached list', (event, payload, ids) => {
    selectAWithBCached();
    dispatchSocketEvent(event, { serverId: 'b', ...payload });
    expect(store().channelsCache.b?.map((c) => c.id)).toEqual(ids);
    expect(store().channels).toEqual([channel('a1', { categoryId: 'ka' })]);
  });

  describe('"server:channel_updated" merges what it carries into the stored channel', () => {
    const lobby = channel('v1', {
      type: 'VOICE',
      topic: 'chill',
      position: 2,
      categoryId: 'ka',
      colSpan: 4,
      cardColor: '#00b894',
    });
    test.each([
      ['a new name only', { name: 'Lounge' }, { ...lobby, name: 'Lounge' }],
      ['a cleared topic', { topic: null }, { ...lobby, topic: null }],
      ['an unknown type', { type: 'HOLOGRAM', name: 'Lounge' }, { ...lobby, name: 'Lounge' }],
      ['a malformed field', { colSpan: 'wide', icon: '🎮' }, { ...lobby, icon: '🎮' }],
      [
        'a whole record',
        { ...lobby, name: 'Lounge', type: 'VIDEO', topic: null },
        { ...lobby, name: 'Lounge', type: 'VIDEO', topic: null },
      ],
    ] as const)('%s', (_name, partial, expected) => {
      store().setActiveServer('b');
      store().setChannels([{ ...lobby, serverId: 'b' }]);
      store().setActiveServer('a');
      store().setChannels([lobby]);
      dispatchSocketEvent('server:channel_updated', {
        serverId: 'a',
        channel: { id: 'v1', ...partial },
      });
      dispatchSocketEvent('server:channel_updated', {
        serverId: 'b',
        channel: { id: 'v1', ...partial, serverId: 'b' },
      });
      expect(store().channels).toEqual([expected]);
      expect(store().channelsCache.b).toEqual([{ ...expected, serverId: 'b' }]);
    });

    test('one without an id is dropped', () => {
      store().setActiveServer('a');
      store().setChannels([lobby]);
      dispatchSocketEvent('server:channel_updated', { serverId: 'a', channel: { name: 'x' } });
      expect(store().channels).toEqual([lobby]);
    });
  });

  test('an event for a server without a cached list changes nothing', () => {
    selectAWithBCached();
    const before = store().channelsCache;
    dispatchSocketEvent('server:channel_created', { serverId: 'z', channel: channel('z1') });
    expect(store().channelsCache).toBe(before);
  });

  test('presence reaches the open member list and every cached one', () => {
    store().setActiveServer('b');
    store().setMembers([member('u1')]);
    store().setActiveServer('a');
    store().setMembers([member('u1'), member('u2')]);
    dispatchSocketEvent('user:status', { userId: 'u1', status: 'DO_NOT_DISTURB' });
    dispatchSocketEvent('user:activity', {
      userId: 'u1',
      activity: 'Valorant',
      details: 'Playing Valorant',
    });
    for (const list of [store().members, store().membersCache.b ?? []]) {
      expect(list[0]?.user).toMatchObject({
        status: 'DO_NOT_DISTURB',
        currentActivity: 'Valorant',
        currentActivityDetails: 'Playing Valorant',
      });
    }
    dispatchSocketEvent('user:activity', { userId: 'u1', activity: null, details: null });
    expect(store().members[0]?.user).not.toHaveProperty('currentActivity');
    dispatchSocketEvent('user:status', { userId: 'u1', status: 'SLEEPING' });
    expect(store().members[0]?.user?.status).toBe('DO_NOT_DISTURB');
  });

  test('decorations merge into the member record everywhere', () => {
    store().setMembers([member('u1')]);
    const nameColor = {
      id: 'item-1',
      type: 'NAME_COLOR',
      name: 'Yellow',
      rarity: 'COMMON',
      styleConfig: { color: '#ff0' },
    };
    store().updateMemberDecorations('u1', { activeNameColor: nameColor });
    expect(store().members[0]?.user).toMatchObject({ id: 'u1', activeNameColor: nameColor });
  });
});

describe('voice occupancy', () => {
  test('participants are appended once and removed', () => {
    store().addVoiceParticipant('v1', 'u1');
    store().addVoiceParticipant('v1', 'u1');
    store().addVoiceParticipant('v1', 'u2');
    store().removeVoiceParticipant('v1', 'u1');
    expect(store().voiceChannelParticipants).toEqual({ v1: ['u2'] });
    store().setVoiceChannelParticipants('v1', []);
    expect(store().voiceChannelParticipants).toEqual({ v1: [] });
  });
});

test.each([
  [0, '0'],
  [99, '99'],
  [100, '99+'],
  [150, '99+'],
])('an unread count of %i shows %s', (count, text) => {
  expect(badgeCount(count)).toBe(text);
});
