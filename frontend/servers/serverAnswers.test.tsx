// Thin and malformed answers of the server endpoints: the lists keep the records that pass,
// with their defaults and bounds, and a list that is no list loads as nothing.
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../session/testAdapter';
import { useServers } from './useServers';
import { useServerStore } from './useServerStore';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const store = () => useServerStore.getState();
const ok = (data: unknown): FakeOutcome => ({ status: 200, data });
const server = (id: string, extra: Record<string, unknown> = {}) => ({
  id,
  name: id.toUpperCase(),
  ownerId: 'u1',
  ...extra,
});
const channel = (id: string, extra: Record<string, unknown> = {}) => ({
  id,
  serverId: 'a',
  name: id,
  type: 'TEXT',
  ...extra,
});
const nested = (depth: number): unknown => (depth === 0 ? {} : { a: nested(depth - 1) });

let answers: Record<string, FakeOutcome>;
let api: ReturnType<typeof fakeApi>;

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  store().reset();
  answers = {
    '/servers/my': ok([server('a')]),
    '/servers/a/channels': ok([channel('a-text')]),
    '/servers/a/members': ok([]),
    '/servers/a/categories': ok([]),
    '/voice/server/a/participants': ok({}),
  };
  api = fakeApi((r) => answers[r.path] ?? { status: 404 });
});
afterEach(() => {
  api.restore();
  vi.restoreAllMocks();
});

const settle = () =>
  act(async () => {
    for (let i = 0; i < 6; i += 1) await new Promise((resolve) => setTimeout(resolve, 0));
  });

async function open(serverId: string | null = 'a') {
  const hook = renderHook(() => useServers());
  await settle();
  await act(async () => {
    store().setActiveServer(serverId);
    await Promise.resolve();
  });
  await settle();
  return hook;
}

describe('the server list', () => {
  test.each<[string, unknown]>([
    ['an empty body', ''],
    ['null', null],
    ['an object', { servers: [server('a')] }],
    ['a 1 MB text', 'x'.repeat(1_000_000)],
    ['deep nesting', nested(300)],
    ['a 20,000-item list', Array.from({ length: 20_000 }, (_, n) => server(`s${n}`))],
  ])('answered with %s loads no server and ends loading', async (_, data) => {
    answers['/servers/my'] = ok(data);
    const { result } = await open(null);
    expect(result.current.loading).toBe(false);
    expect(result.current.servers).toEqual([]);
  });

  test('keeps the servers that pass, with their defaults and bounds', async () => {
    answers['/servers/my'] = ok([
      server('a', { boostLevel: 99, memberCount: -3, customBackgroundSize: 1e308 }),
      null,
      server('b', { ownerId: undefined }),
      server('c', { name: { en: 'C' } }),
      server('d', { name: 'x'.repeat(1_000_000) }),
      server('e', { description: [], iconUrl: 5, isPublic: 'no' }),
    ]);
    const { result } = await open(null);
    expect(result.current.servers.map((s) => s.id)).toEqual(['a', 'e']);
    expect(result.current.servers[0]).toMatchObject({
      boostLevel: 3,
      memberCount: 0,
      customBackgroundSize: 200,
    });
    const e = result.current.servers[1]!;
    expect([e.description ?? null, e.iconUrl ?? null, e.isPublic]).toEqual([null, null, undefined]);
  });
});

describe("a server's lists", () => {
  test.each<[string, string, unknown]>([
    ['channels as an object', '/servers/a/channels', { channels: [] }],
    ['members as a text', '/servers/a/members', 'everyone'],
    ['categories as a number', '/servers/a/categories', 3],
  ])('%s leaves that list empty and the others loaded', async (_, path, data) => {
    answers['/servers/a/members'] = ok([
      { id: 'm1', userId: 'u1', user: { id: 'u1', username: 'one' } },
    ]);
    answers[path] = ok(data);
    await open();
    const { channels, members, categories } = store();
    expect(channels.length + members.length + categories.length).toBeGreaterThan(0);
    if (path.endsWith('channels')) expect(channels).toEqual([]);
    if (path.endsWith('members')) expect(members).toEqual([]);
    if (path.endsWith('categories')) expect(categories).toEqual([]);
  });

  test('channels keep what passes; grid values are brought into what the grid draws', async () => {
    answers['/servers/a/channels'] = ok([
      channel('a-text', { minHeight: 1e308, colSpan: 'wide', gridRow: -5, position: 1e308 }),
      channel('a-odd', { type: 'HOLOGRAM', topic: {}, icon: [] }),
      channel('a-bad', { name: { a: 1 } }),
      { id: 'a-none' },
      null,
    ]);
    await open();
    const byId = Object.fromEntries(store().channels.map((c) => [c.id, c]));
    expect(Object.keys(byId).sort()).toEqual(['a-odd', 'a-text']);
    expect(byId['a-text']!.minHeight).toBeLessThan(100_000);
    expect(byId['a-text']!.colSpan ?? null).toBeNull();
    expect(byId['a-text']!.gridRow).toBe(1);
    const odd = byId['a-odd']!;
    expect([odd.type, odd.topic ?? null, odd.icon ?? null]).toEqual(['TEXT', null, null]);
  });

  test('members without ids are left out; a malformed user leaves the member without one', async () => {
    answers['/servers/a/members'] = ok([
      { id: 'm1', userId: 'u1', user: { id: 'u1', username: 'one' } },
      { id: 'm2', userId: 'u2', user: 'two', roles: 'all' },
      { userId: 'u3' },
    ]);
    await open();
    expect(store().members.map((m) => m.id)).toEqual(['m1', 'm2']);
    expect(store().members[1]).toMatchObject({ roles: [] });
    expect(store().members[1]!.user).toBeUndefined();
  });
});
