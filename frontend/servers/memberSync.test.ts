import { beforeEach, describe, expect, test, vi } from 'vitest';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { nightOwls, signInAs, testChannel } from './serverFixtures';
import { reloadHeldMemberLists, removeMember } from './memberSync';
import { resetUserStores } from '../session/resetRegistry';
import { composeApp } from '../shell/composition';
import { serverService } from './serverService';
import type { ServerMember } from './types';
import { useServerStore } from './useServerStore';
import { useMessageStore } from '../chat/useMessageStore';
import { useChatInputStore } from '../chat/useChatInputStore';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { useToastStore } from '../shell/feedback/useToastStore';

composeApp();

const store = () => useServerStore.getState();
/** A member as the members answer reads it. */
type AnsweredMember = Awaited<ReturnType<typeof serverService.getMembers>>[number];
const member = (userId: string): AnsweredMember => ({
  id: `m-${userId}`,
  userId,
  roles: [],
  user: { id: userId, username: userId, status: 'OFFLINE' as const },
});
const listed = (members: ServerMember[] | undefined) => members?.map((m) => m.userId);
const countOf = (serverId: string) => store().servers.find((s) => s.id === serverId)?.memberCount;
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const fromAna = (id: string) => ({
  id,
  userId: 'ana',
  content: 'hi',
  createdAt: '2026-01-01T00:00:00Z',
});

let getMembers = vi.spyOn(serverService, 'getMembers');
// Each case sees a user of its own: whom the open server was asked about is kept for the session.
let serial = 0;
const unlisted = () => `new-${(serial += 1)}`;

/** Night Owls ("s1") open with a voice and a text channel, and "s2" held in the cache only. */
function openServers(members = ['owner', 'ana']) {
  store().setServers([
    { ...nightOwls, memberCount: members.length },
    { ...nightOwls, id: 's2', name: 'Other', memberCount: 2 },
  ]);
  store().setActiveServer('s2');
  store().setMembers([member('owner'), member('zed')]);
  store().setActiveServer('s1');
  store().setMembers(members.map(member));
  store().setChannels([testChannel('text'), testChannel('voice', { type: 'VOICE' })]);
}

beforeEach(() => {
  resetUserStores();
  store().reset();
  getMembers = vi.spyOn(serverService, 'getMembers');
  signInAs('owner');
});

describe('joins the server announces', () => {
  test('a newcomer of the open server is listed after one read, and the count follows', async () => {
    openServers();
    getMembers.mockResolvedValue(['owner', 'ana', 'ben'].map(member));
    dispatchSocketEvent('server:member_joined', { serverId: 's1', userId: 'ben' });
    await settle();
    expect(getMembers).toHaveBeenCalledWith('s1');
    expect(listed(store().members)).toEqual(['owner', 'ana', 'ben']);
    expect(listed(store().membersCache.s1)).toEqual(['owner', 'ana', 'ben']);
    expect(countOf('s1')).toBe(3);
  });

  test('a newcomer of a cached server goes into its cache; the open list stays', async () => {
    openServers();
    getMembers.mockResolvedValue(['owner', 'zed', 'ben'].map(member));
    dispatchSocketEvent('server:member_joined', { serverId: 's2', userId: 'ben' });
    await settle();
    expect(listed(store().membersCache.s2)).toEqual(['owner', 'zed', 'ben']);
    expect(listed(store().members)).toEqual(['owner', 'ana']);
    expect(countOf('s2')).toBe(3);
  });

  test.each([
    ['a user already listed', { serverId: 's1', userId: 'ana' }],
    ['the own join', { serverId: 's1', userId: 'owner' }],
    ['a payload without a user', { serverId: 's1' }],
  ])('%s reads nothing', async (_, payload) => {
    openServers();
    dispatchSocketEvent('server:member_joined', payload);
    await settle();
    expect(getMembers).not.toHaveBeenCalled();
    expect(countOf('s1')).toBe(2);
  });

  test('a server whose members are not held only counts the newcomer', async () => {
    openServers();
    store().addServer({ ...nightOwls, id: 's3', memberCount: 4 });
    dispatchSocketEvent('server:member_joined', { serverId: 's3', userId: 'ben' });
    await settle();
    expect(getMembers).not.toHaveBeenCalled();
    expect(countOf('s3')).toBe(5);
  });

  test('joins during a read make one more read, and a failed read keeps the list', async () => {
    openServers();
    let answer: (list: AnsweredMember[]) => void = () => {};
    getMembers.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    getMembers.mockRejectedValueOnce(new Error('offline'));
    dispatchSocketEvent('server:member_joined', { serverId: 's1', userId: 'ben' });
    dispatchSocketEvent('server:member_joined', { serverId: 's1', userId: 'cem' });
    dispatchSocketEvent('server:member_joined', { serverId: 's1', userId: 'dor' });
    answer(['owner', 'ana', 'ben'].map(member));
    await settle();
    await settle();
    expect(getMembers).toHaveBeenCalledTimes(2);
    expect(listed(store().members)).toEqual(['owner', 'ana', 'ben']);
  });
});

describe('removals', () => {
  test('a member who left is gone from the open list and its cache, and the count drops', () => {
    openServers();
    dispatchSocketEvent('server:member_left', { serverId: 's1', userId: 'ana' });
    expect(listed(store().members)).toEqual(['owner']);
    expect(listed(store().membersCache.s1)).toEqual(['owner']);
    expect(countOf('s1')).toBe(1);
    // The same removal again, as the kicker hears of their own kick, changes nothing more.
    dispatchSocketEvent('server:member_left', { serverId: 's1', userId: 'ana' });
    expect(countOf('s1')).toBe(1);
  });

  test('a kick made here leaves the cached list of a server that is not open', () => {
    openServers();
    removeMember('s2', 'zed');
    expect(listed(store().membersCache.s2)).toEqual(['owner']);
    expect(countOf('s2')).toBe(1);
  });

  test.each([
    ['kicked', ['You were kicked from Night Owls']],
    ['banned', ['You were banned from Night Owls']],
    ['left', []],
    [undefined, []],
  ])(
    'the signed-in user out of the open server (%s): told how, and nothing of it stays shown',
    (reason, notices) => {
      openServers();
      store().incrementUnread('text', 's1');
      store().incrementUnread('far', 's2');
      const messages = useMessageStore.getState();
      messages.setMessages('text', [fromAna('m1')], null, false);
      useChatInputStore.getState().setLastMessagePreview({
        username: 'ana',
        content: 'hi',
        channelName: 'text',
        serverId: 's1',
        timestamp: Date.now(),
      });
      useNotificationStore.getState().addNotification({
        type: 'server_message',
        title: 'Night Owls',
        body: '#text: hi',
        channelId: 'text',
      });
      useToastStore.setState({ toasts: [] });

      dispatchSocketEvent('server:member_left', { serverId: 's1', userId: 'owner', reason });
      expect(store().servers.map((s) => s.id)).toEqual(['s2']);
      expect(store().activeServerId).toBeNull();
      expect([store().unreadCounts, store().serverUnreadCounts]).toEqual([{ far: 1 }, { s2: 1 }]);
      expect(useMessageStore.getState().messages.text).toBeUndefined();
      expect(useChatInputStore.getState().lastMessagePreview).toBeNull();
      expect(useNotificationStore.getState()).toMatchObject({ notifications: [], unreadCount: 0 });
      const toasts = useToastStore.getState().toasts;
      expect(toasts.map((t) => t.message)).toEqual(notices);
      // The notice stays until the user closes it.
      expect(toasts.every((t) => t.duration === 0 && t.type === 'warning')).toBe(true);
    },
  );
});

describe("the user's own joins", () => {
  test('a server joined or made in another window is read once and added to the rail', async () => {
    openServers();
    const made = { ...nightOwls, id: 's3', name: 'Made elsewhere' };
    const getServer = vi.spyOn(serverService, 'getServer').mockResolvedValue(made);
    dispatchSocketEvent('server:member_joined', { serverId: 's3', userId: 'owner' });
    dispatchSocketEvent('server:member_joined', { serverId: 's3', userId: 'owner' });
    await settle();
    expect(getServer).toHaveBeenCalledTimes(1);
    expect(store().servers.map((s) => s.id)).toEqual(['s1', 's2', 's3']);
    // Already on the rail (this window made it): nothing is read.
    dispatchSocketEvent('server:member_joined', { serverId: 's1', userId: 'owner' });
    await settle();
    expect(getServer).toHaveBeenCalledTimes(1);
    getServer.mockRestore();
  });
});

describe('users seen in the open server', () => {
  test.each([
    ['joins a voice channel', 'voice:user_joined', { channelId: 'voice', userId: 'ben' }],
    [
      'is in a voice channel',
      'voice:participants_updated',
      { channelId: 'voice', participants: ['ana', 'ben'] },
    ],
    [
      'writes a message',
      'message:new',
      {
        channelId: 'text',
        message: { id: 'x', userId: 'ben', content: 'hi', createdAt: '2026-01-01T00:00:00.000Z' },
      },
    ],
  ] as const)('an unlisted user who %s is read in once', async (_, event, payload) => {
    openServers();
    const id = unlisted();
    const named = JSON.parse(JSON.stringify(payload).replaceAll('"ben"', `"${id}"`)) as unknown;
    getMembers.mockResolvedValue(['owner', 'ana', id].map(member));
    dispatchSocketEvent(event, named);
    await settle();
    dispatchSocketEvent(event, named);
    await settle();
    expect(getMembers).toHaveBeenCalledTimes(1);
    expect(listed(store().members)).toEqual(['owner', 'ana', id]);
  });

  test('a user who stays unlisted after the read is not asked about again', async () => {
    openServers();
    getMembers.mockResolvedValue(['owner', 'ana'].map(member));
    const ghost = unlisted();
    dispatchSocketEvent('voice:user_joined', { channelId: 'voice', userId: ghost });
    await settle();
    dispatchSocketEvent('voice:user_joined', { channelId: 'voice', userId: ghost });
    await settle();
    expect(getMembers).toHaveBeenCalledTimes(1);
  });

  test.each([
    ['a listed member', { channelId: 'voice', userId: 'ana' }],
    ['a channel of another server', { channelId: 'elsewhere' }],
  ])('%s reads nothing', async (_, payload) => {
    openServers();
    dispatchSocketEvent('voice:user_joined', { userId: unlisted(), ...payload });
    await settle();
    expect(getMembers).not.toHaveBeenCalled();
  });
});

describe('a sign-out', () => {
  test('forgets whom the open server was asked about: the next account asks again', async () => {
    openServers();
    getMembers.mockResolvedValue(['owner', 'ana'].map(member));
    const ghost = unlisted();
    dispatchSocketEvent('voice:user_joined', { channelId: 'voice', userId: ghost });
    await settle();
    resetUserStores();
    signInAs('ana');
    openServers();
    dispatchSocketEvent('voice:user_joined', { channelId: 'voice', userId: ghost });
    await settle();
    expect(getMembers).toHaveBeenCalledTimes(2);
  });

  test("drops a read still running: the next account's list never takes the last one's answer", async () => {
    openServers();
    let answer: (members: AnsweredMember[]) => void = () => {};
    getMembers.mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
    dispatchSocketEvent('server:member_joined', { serverId: 's1', userId: 'ben' });
    await settle();
    resetUserStores();
    signInAs('ana');
    openServers(['owner', 'ana', 'cy']);
    answer(['owner', 'ana', 'ben'].map(member));
    await settle();
    expect(listed(store().members)).toEqual(['owner', 'ana', 'cy']);
    // And a read asked for now is made, not folded into the dropped one.
    getMembers.mockResolvedValue(['owner', 'ana', 'cy', 'dee'].map(member));
    dispatchSocketEvent('server:member_joined', { serverId: 's1', userId: 'dee' });
    await settle();
    expect(listed(store().members)).toEqual(['owner', 'ana', 'cy', 'dee']);
  });
});

describe('the reconnect resync', () => {
  test('every held member list is read again; a status that arrives during the read wins', async () => {
    openServers(['owner', 'ana']);
    let answer: (members: AnsweredMember[]) => void = () => {};
    let asked: () => void = () => {};
    const openAsked = new Promise<void>((resolve) => (asked = resolve));
    getMembers.mockImplementation((serverId) => {
      if (serverId !== 's1') return Promise.resolve(['owner', 'zed', 'kim'].map(member));
      asked();
      return new Promise((resolve) => (answer = resolve));
    });
    const done = reloadHeldMemberLists();
    await openAsked;
    // Ana comes back while the open server's list is on its way, which still says offline.
    dispatchSocketEvent('user:status', { userId: 'ana', status: 'ONLINE' });
    answer(['owner', 'ana', 'ben'].map(member));
    await done;
    expect(getMembers.mock.calls.map(([id]) => id).sort()).toEqual(['s1', 's2']);
    const ana = store().members.find((m) => m.userId === 'ana');
    expect(ana?.user?.status).toBe('ONLINE');
    expect(listed(store().members)).toEqual(['owner', 'ana', 'ben']);
    expect([countOf('s1'), countOf('s2')]).toEqual([3, 3]);
  });
});
