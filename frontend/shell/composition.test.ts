import { expect, test, vi } from 'vitest';

// The composed app as the entry builds it: the root module's `renderApp`, without drawing.
vi.mock('react-dom/client', () => ({ createRoot: () => ({ render: () => {} }) }));

const { renderApp } = await import('./root');
const { SOCKET_AREAS, RESYNC_STEPS } = await import('./composition');
const { SERVER_EVENTS } = await import('../realtime/events');
const { socketAreas } = await import('../realtime/socketHandlers');
const { resyncAreas } = await import('../realtime/resync');
const { resetUserStores } = await import('../session/resetRegistry');
const { api } = await import('../session/api');
const { fakeApi } = await import('../session/testAdapter');
const { useSubscriptionStore } = await import('../shop/useSubscriptionStore');

renderApp(document.createElement('div'));

/** Every source file of the front end but tests, end-to-end scripts and test support. */
const sources = Object.entries(
  import.meta.glob<string>(
    [
      '../**/*.{ts,tsx}',
      '!../**/*.test.{ts,tsx}',
      '!../node_modules/**',
      '!../e2e/**',
      '!../test/**',
    ],
    { query: '?raw', import: 'default', eager: true },
  ),
).map(([path, text]) => [path.replace(/^\.\//, 'shell/').replace(/^\.\.\//, ''), text] as const);

/** The stores that belong to the device, not to the signed-in account. */
const DEVICE_STORES = new Set(['useAuthStore', 'useUserVolumeStore', 'useUpdaterStore']);

test('every server event has a handler, from the areas the composition lists, in its order', () => {
  const bound = socketAreas();
  expect(bound.map(([area]) => area)).toEqual(SOCKET_AREAS.map(([area]) => area));
  const unhandled = SERVER_EVENTS.filter((event) => !bound.some(([, h]) => h[event]));
  expect(unhandled).toEqual([]);
  expect(resyncAreas()).toEqual(RESYNC_STEPS.map(([area]) => area));
});

test('nothing registers itself when imported: the late hooks are filled only by the composition', () => {
  const hook =
    /\b(registerSocketHandlers|registerResyncStep|registerUserStore|registerUpgradePrompt)\(/;
  const calls = sources
    .filter(([, text]) => hook.test(text.replace(/export function \w+\(/g, '')))
    .map(([path]) => path);
  expect(sources.length).toBeGreaterThan(300);
  expect(calls).toEqual(['shell/composition.ts']);
  // Importing a module only for what it does on load (a stylesheet aside) wires nothing either.
  const sideEffects = sources.flatMap(([path, text]) =>
    [...text.matchAll(/^import '([^']+)';$/gm)]
      .map((m) => m[1]!)
      .filter((target) => !target.endsWith('.css'))
      .map((target) => `${path} → ${target}`),
  );
  expect(sideEffects).toEqual([]);
});

test('every store of the account is emptied at sign-out', () => {
  const modules = import.meta.glob<Record<string, unknown>>(
    ['../**/use*Store.ts', '!../node_modules/**'],
    { eager: true },
  );
  const stores = Object.values(modules).flatMap((module) =>
    Object.entries(module).filter(
      (
        entry,
      ): entry is [
        string,
        { getState: () => { reset?: unknown }; setState: (s: object) => void },
      ] =>
        /^use\w+Store$/.test(entry[0]) &&
        typeof (entry[1] as { getState?: unknown }).getState === 'function',
    ),
  );
  const account = stores.filter(
    ([name, store]) => !DEVICE_STORES.has(name) && typeof store.getState().reset === 'function',
  );
  expect(account.length).toBeGreaterThan(10);
  const spies = account.map(([name, store]) => {
    const reset = vi.fn();
    store.setState({ reset });
    return [name, reset] as const;
  });
  resetUserStores();
  expect(spies.filter(([, reset]) => reset.mock.calls.length === 0).map(([name]) => name)).toEqual(
    [],
  );
});

test('a plan refusal of any request opens the upgrade prompt', async () => {
  const server = fakeApi(() => ({ status: 403, data: { upgradeRequired: true } }));
  try {
    await expect(api.post('/servers', {})).rejects.toThrow();
    expect(useSubscriptionStore.getState().showUpgradePrompt).toBe(true);
  } finally {
    server.restore();
  }
});
