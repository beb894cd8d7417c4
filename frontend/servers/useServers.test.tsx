import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { useMessageStore } from '../chat/useMessageStore';
import { deferred, fakeApi, type FakeOutcome } from '../session/testAdapter';
import { v } from '../shell/records/check';
import { channelSchema, serverSchema } from './records';
import type { Channel } from './types';
import { useServers } from './useServers';
import { useServerStore } from './useServerStore';

const store = () => useServerStore.getState();
// Records as the client holds them: read through their schemas, with every default in place.
const channel = (serverId: string, id: string, type: Channel['type'] = 'TEXT'): Channel =>
  v.parse(channelSchema, { id, serverId, name: id, type, position: 0 });
const server = (id: string) =>
  v.parse(serverSchema, { id, name: id.toUpperCase(), ownerId: 'u1', memberCount: 1 });

/** The lists each server answers; a held path waits until the test lets it go. */
const lists: Record<string, Record<string, unknown>> = {
  a: {
    channels: [
      channel('a', 'a-voice', 'VOICE'),
      channel('a', 'a-news', 'ANNOUNCEMENT'),
      channel('a', 'a-text'),
    ],
    members: [{ id: 'ma', userId: 'u1', roles: [], user: { id: 'u1', username: 'one' } }],
    categories: [{ id: 'ka', name: 'A', position: 0 }],
    participants: { 'a-voice': ['u1'] },
  },
  b: {
    channels: [channel('b', 'b-text')],
    members: [{ id: 'mb', userId: 'u2', roles: [], user: { id: 'u2', username: 'two' } }],
    categories: [{ id: 'kb', name: 'B', position: 0 }],
    participants: {},
  },
  c: {
    channels: [channel('c', 'c-voice', 'VOICE')],
    members: [],
    categories: [],
    participants: {},
  },
};

let held: Map<string, ReturnType<typeof deferred<FakeOutcome>>>;
let api: ReturnType<typeof fakeApi>;

function answer(path: string): FakeOutcome | Promise<FakeOutcome> {
  if (path === '/servers/my') return { status: 200, data: [server('a'), server('b')] };
  const voice = /^\/voice\/server\/(\w+)\/participants$/.exec(path);
  const [, id, kind] = voice
    ? [null, voice[1], 'participants']
    : (/^\/servers\/(\w+)\/(\w+)$/.exec(path) ?? []);
  const data = id && kind ? lists[id]?.[kind] : undefined;
  const outcome: FakeOutcome = data === undefined ? { status: 404 } : { status: 200, data };
  const wait = held.get(path);
  return wait ? wait.promise.then(() => outcome) : outcome;
}

const hold = (path: string) => {
  const d = deferred<FakeOutcome>();
  held.set(path, d);
  return () =>
    act(async () => {
      d.resolve({ status: 200 });
      await Promise.resolve();
    });
};
/** Lets every answer in flight arrive (each passes several promise steps of the client). */
const settle = () =>
  act(async () => {
    for (let i = 0; i < 5; i += 1) await new Promise((resolve) => setTimeout(resolve, 0));
  });
const select = (id: string | null) =>
  act(async () => {
    store().setActiveServer(id);
    await Promise.resolve();
  });
const loadsOf = (id: string) => api.paths().filter((p) => p.includes(`/${id}/`));

// The hook's loads settle inside act(): tell React this is a test environment that uses it.
(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

beforeEach(() => {
  held = new Map();
  store().reset();
  api = fakeApi((request) => answer(request.path));
});
afterEach(() => api.restore());

describe('loading on selection', () => {
  test('mounting loads the server list once, and says when it is done', async () => {
    const { result } = renderHook(() => useServers());
    expect(result.current.loading).toBe(true);
    await settle();
    expect(result.current.loading).toBe(false);
    expect(result.current.servers.map((s) => s.id)).toEqual(['a', 'b']);
    expect(api.paths()).toEqual(['GET /servers/my']);
  });

  test('a selected server loads its lists, selects its first text channel and its voice occupants', async () => {
    renderHook(() => useServers());
    await select('a');
    await settle();
    expect(store()).toMatchObject({
      channels: lists.a!.channels,
      members: lists.a!.members,
      categories: lists.a!.categories,
      activeChannelId: 'a-text',
      channelsLoading: false,
      voiceChannelParticipants: { 'a-voice': ['u1'] },
    });
  });

  test('a server without text channels keeps no channel selected', async () => {
    renderHook(() => useServers());
    await select('c');
    await settle();
    expect(store().activeChannelId).toBeNull();
  });

  test.each([
    ['A answers after B', ['a', 'b']],
    ['A answers before B', ['b', 'a']],
  ])('choosing B while A loads ends with B only: %s', async (_name, order) => {
    renderHook(() => useServers());
    const release = {
      a: hold('/servers/a/channels'),
      b: hold('/servers/b/channels'),
    };
    const categoriesA = hold('/servers/a/categories');
    await select('a');
    await settle();
    await select('b');
    await settle();
    for (const id of order) await release[id as 'a' | 'b']();
    await categoriesA();
    await settle();
    expect(store()).toMatchObject({
      activeServerId: 'b',
      channels: lists.b!.channels,
      members: lists.b!.members,
      categories: lists.b!.categories,
      activeChannelId: 'b-text',
    });
    expect(store().channelsCache.b).toEqual(lists.b!.channels);
    expect(store().voiceChannelParticipants).not.toHaveProperty('a-voice');
  });

  test('A, home, A refreshes only the voice occupants; A, B, A loads A again', async () => {
    renderHook(() => useServers());
    await select('a');
    await settle();
    await select(null);
    await select('a');
    await settle();
    expect(loadsOf('a')).toEqual([
      'GET /servers/a/categories',
      'GET /servers/a/members',
      'GET /servers/a/channels',
      'GET /voice/server/a/participants',
      'GET /voice/server/a/participants',
    ]);
    expect(store().channels).toEqual(lists.a!.channels);

    await select('b');
    await settle();
    await select('a');
    await settle();
    expect(loadsOf('a').filter((p) => p === 'GET /servers/a/channels')).toHaveLength(2);
  });

  test.each([
    ['the members', '/servers/a/members'],
    ['the channels', '/servers/a/channels'],
    ['the categories', '/servers/a/categories'],
  ])(
    'leaving for home while %s load and coming back loads the server again',
    async (_name, path) => {
      renderHook(() => useServers());
      const release = hold(path);
      await select('a');
      await settle();
      await select(null);
      await release();
      await settle();
      held.delete(path);
      await select('a');
      await settle();
      expect(store()).toMatchObject({
        channels: lists.a!.channels,
        members: lists.a!.members,
        categories: lists.a!.categories,
        activeChannelId: 'a-text',
        channelsLoading: false,
      });
    },
  );

  test('a load that failed is made again on the next selection', async () => {
    let fail = true;
    api.restore();
    api = fakeApi((request) =>
      fail && request.path === '/servers/a/channels' ? { status: 503 } : answer(request.path),
    );
    renderHook(() => useServers());
    await select('a');
    await settle();
    expect(store()).toMatchObject({ channels: [], channelsLoading: false });
    fail = false;
    await select(null);
    await select('a');
    await settle();
    expect(store().channels).toEqual(lists.a!.channels);
  });

  test.each([
    ['from the server itself', 'a'],
    ['from home', null],
  ])('a server left %s and joined again loads afresh when selected', async (_name, before) => {
    renderHook(() => useServers());
    await select('a');
    await settle();
    await select(before);
    // Left (the server is gone with its lists), then joined again through the form.
    act(() => store().removeServer('a'));
    act(() => store().addServer(server('a')));
    await select('a');
    await settle();
    expect(loadsOf('a').filter((p) => p === 'GET /servers/a/channels')).toHaveLength(2);
    expect(store()).toMatchObject({
      channels: lists.a!.channels,
      members: lists.a!.members,
      categories: lists.a!.categories,
      activeChannelId: 'a-text',
    });
  });

  test('a server joined loads afresh even where lists of an earlier membership were held', async () => {
    renderHook(() => useServers());
    await select('a');
    await settle();
    await select(null);
    // Removed elsewhere while this client missed it: the rail's list is read again without it.
    act(() => store().setServers([server('b')]));
    act(() => store().addServer(server('a')));
    await select('a');
    await settle();
    expect(loadsOf('a').filter((p) => p === 'GET /servers/a/channels')).toHaveLength(2);
  });

  test('the same server again clears its channel and loads nothing', async () => {
    renderHook(() => useServers());
    await select('a');
    await settle();
    const before = api.paths().length;
    await select('a');
    await settle();
    expect(store().activeChannelId).toBeNull();
    expect(api.paths()).toHaveLength(before);
  });

  test.each([
    ['members', '/servers/a/members'],
    ['channels', '/servers/a/channels'],
    ['categories', '/servers/a/categories'],
  ] as const)(
    'a failed %s load is recorded, and a new try loads the server again',
    async (list, path) => {
      let fail = true;
      api.restore();
      api = fakeApi((request) =>
        fail && request.path === path ? { status: 503 } : answer(request.path),
      );
      renderHook(() => useServers());
      await select('a');
      await settle();
      expect(store().failedLists).toEqual([list]);
      fail = false;
      await act(async () => {
        store().reloadServer();
        await Promise.resolve();
      });
      await settle();
      expect(api.paths().filter((p) => p === `GET ${path}`)).toHaveLength(2);
      expect(store()).toMatchObject({
        channels: lists.a!.channels,
        members: lists.a!.members,
        categories: lists.a!.categories,
        failedLists: [],
        channelsLoading: false,
        membersLoading: false,
      });
      // Loaded whole at last: home and back again only refreshes who is in voice.
      const before = loadsOf('a').length;
      await select(null);
      await select('a');
      await settle();
      expect(loadsOf('a').slice(before)).toEqual(['GET /voice/server/a/participants']);
    },
  );

  test('the load a new try replaced writes nothing when its answers come late', async () => {
    // The first load: its members fail at once, its channels fail later, after the new try.
    const firstChannels = deferred<FakeOutcome>();
    const calls = { members: 0, channels: 0 };
    api.restore();
    api = fakeApi((request) => {
      if (request.path === '/servers/a/members' && (calls.members += 1) === 1)
        return { status: 503 };
      if (request.path === '/servers/a/channels' && (calls.channels += 1) === 1)
        return firstChannels.promise;
      return answer(request.path);
    });
    renderHook(() => useServers());
    await select('a');
    await settle();
    expect(store().failedLists).toEqual(['members']);
    await act(async () => {
      store().reloadServer();
      await Promise.resolve();
    });
    await settle();
    expect(store()).toMatchObject({ members: lists.a!.members, channels: lists.a!.channels });
    await act(async () => {
      firstChannels.resolve({ status: 503 });
      await Promise.resolve();
    });
    await settle();
    expect(store()).toMatchObject({ failedLists: [], channels: lists.a!.channels });
  });

  test('a failed member load does not keep the channels from loading', async () => {
    api.restore();
    api = fakeApi((request) =>
      request.path === '/servers/a/members' ? { status: 500 } : answer(request.path),
    );
    renderHook(() => useServers());
    await select('a');
    await settle();
    expect(store().channels).toEqual(lists.a!.channels);
    expect(store().members).toEqual([]);
  });
});

describe('joining and creating', () => {
  test('joinServer joins through the invite endpoint, selects the server and closes the DM', async () => {
    useMessageStore.setState({ activeDmChannelId: 'dm1' });
    api.restore();
    api = fakeApi((request) =>
      request.method === 'POST' ? { status: 200, data: server('z') } : answer(request.path),
    );
    const { result } = renderHook(() => useServers());
    await settle();
    let joined: unknown;
    await act(async () => {
      joined = await result.current.joinServer('ZZZ123');
    });
    expect(joined).toEqual(server('z'));
    expect(api.paths()).toContain('POST /invites/ZZZ123/join');
    expect(store().activeServerId).toBe('z');
    expect(useMessageStore.getState().activeDmChannelId).toBeNull();
  });

  test.each(['', '.', '..'])('joinServer(%j) refuses before any request', async (code) => {
    const { result } = renderHook(() => useServers());
    await settle();
    const before = api.paths().length;
    let joined: unknown = 'unset';
    await act(async () => {
      joined = await result.current.joinServer(code);
    });
    expect(joined).toBeNull();
    expect(api.paths()).toHaveLength(before);
  });

  test('createServer appends the new server unselected; a refusal answers null', async () => {
    api.restore();
    api = fakeApi((request) =>
      request.method === 'POST'
        ? request.body && (request.body as { name: string }).name === 'bad'
          ? { status: 400, data: { message: 'no' } }
          : { status: 201, data: server('n') }
        : answer(request.path),
    );
    const { result } = renderHook(() => useServers());
    await settle();
    await act(async () => {
      expect(await result.current.createServer('New', '  ', true)).toEqual(server('n'));
      expect(await result.current.createServer('bad', '', true)).toBeNull();
    });
    expect(api.seen.find((r) => r.method === 'POST')?.body).toEqual({
      name: 'New',
      isPublic: true,
    });
    expect(store().servers.map((s) => s.id)).toEqual(['a', 'b', 'n']);
    expect(store().activeServerId).toBeNull();
  });
});

describe('the list made elsewhere', () => {
  test('back to the page, the list is read again: a server left elsewhere goes, a new one comes', async () => {
    renderHook(() => useServers());
    await settle();
    await select('a');
    await settle();
    store().incrementUnread('a-text', 'a');
    api.restore();
    api = fakeApi((request) =>
      request.path === '/servers/my'
        ? { status: 200, data: [server('b'), server('n')] }
        : answer(request.path),
    );
    await act(async () => {
      window.dispatchEvent(new Event('focus'));
      await Promise.resolve();
    });
    await settle();
    expect(api.paths()).toEqual(['GET /servers/my']);
    expect(store().servers.map((s) => s.id)).toEqual(['b', 'n']);
    expect(store()).toMatchObject({ activeServerId: null, unreadCounts: {}, channelsCache: {} });
  });

  test('a restore that brings the page back and focuses it reads the list once', async () => {
    renderHook(() => useServers());
    await settle();
    api.restore();
    api = fakeApi((request) =>
      request.path === '/servers/my' ? { status: 200, data: [server('a')] } : answer(request.path),
    );
    await act(async () => {
      document.dispatchEvent(new Event('visibilitychange'));
      window.dispatchEvent(new Event('focus'));
      await Promise.resolve();
    });
    await settle();
    expect(api.paths()).toEqual(['GET /servers/my']);
  });

  test('a read that was under way when a server came or went does not undo it', async () => {
    renderHook(() => useServers());
    await settle();
    const release = hold('/servers/my');
    await act(async () => {
      window.dispatchEvent(new Event('focus'));
      await Promise.resolve();
    });
    act(() => {
      store().addServer(server('n'));
      store().removeServer('b');
    });
    await release();
    await settle();
    expect(store().servers.map((s) => s.id)).toEqual(['a', 'n']);
  });
});
