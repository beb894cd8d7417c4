import { act, renderHook } from '@testing-library/react';
import { beforeEach, expect, test, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';

const SHRINK = [
  'plugin:window|set_decorations',
  'plugin:window|set_resizable',
  'plugin:window|set_min_size',
  'plugin:window|set_size',
  'plugin:window|center',
];

async function setup({ host, token }: { host: boolean; token: boolean }) {
  if (token) localStorage.setItem('brivan_token', 'stored-token');
  const fake = host ? installFakeHost() : null;
  vi.resetModules();
  const { useWindowModeEffect } = await import('./useWindowModeEffect');
  const { useAuthStore } = await import('../../session/useAuthStore');
  const view = renderHook(({ splash }: { splash: boolean }) => useWindowModeEffect(splash), {
    initialProps: { splash: true },
  });
  const flush = () => act(() => Promise.resolve());
  const signIn = (isAuthenticated: boolean) =>
    act(() => useAuthStore.setState({ isAuthenticated }));
  return { fake, view, flush, signIn };
}

beforeEach(() => {
  delete window.__BRIVAN_IPC__;
  sessionStorage.clear();
});

test('a stored session gets the medium window once the splash is gone, and sign-out shrinks it', async () => {
  const { fake, view, flush, signIn } = await setup({ host: true, token: true });
  expect(fake?.commands()).toEqual([]);

  view.rerender({ splash: false });
  await flush();
  expect(fake?.calls).toEqual([{ cmd: 'set_window_mode', args: { mode: 'medium' } }]);

  fake?.calls.splice(0);
  signIn(false);
  await flush();
  await flush();
  expect(fake?.commands()).toEqual(SHRINK);
  expect(fake?.calls.find((c) => c.cmd === 'plugin:window|set_size')?.args).toEqual({
    width: 580,
    height: 480,
  });

  fake?.calls.splice(0);
  signIn(true);
  await flush();
  expect(fake?.commands()).toEqual(['set_window_mode']);
});

test('a page loaded again in a signed-in window leaves its size, until a sign-out', async () => {
  const first = await setup({ host: true, token: true });
  first.view.rerender({ splash: false });
  await first.flush();
  expect(first.fake?.commands()).toEqual(['set_window_mode']);
  first.view.unmount();

  // The same tab after its page's process ended: the window is as the user left it.
  const again = await setup({ host: true, token: true });
  again.view.rerender({ splash: false });
  await again.flush();
  expect(again.fake?.commands()).toEqual([]);

  again.signIn(false);
  await again.flush();
  again.fake?.calls.splice(0);
  again.signIn(true);
  await again.flush();
  expect(again.fake?.commands()).toEqual(['set_window_mode']);
});

test('without a token the window keeps its sign-in size until a sign-in', async () => {
  const { fake, view, flush, signIn } = await setup({ host: true, token: false });
  view.rerender({ splash: false });
  await flush();
  expect(fake?.commands()).toEqual([]);
  signIn(true);
  await flush();
  expect(fake?.commands()).toEqual(['set_window_mode']);
});

test('a sign-in while the splash shows takes effect when the splash goes', async () => {
  const { fake, view, flush, signIn } = await setup({ host: true, token: false });
  signIn(true);
  await flush();
  expect(fake?.commands()).toEqual([]);
  view.rerender({ splash: false });
  await flush();
  expect(fake?.commands()).toEqual(['set_window_mode']);
});

test('in a plain browser nothing is asked of a host', async () => {
  const { view, flush, signIn } = await setup({ host: false, token: true });
  view.rerender({ splash: false });
  signIn(false);
  signIn(true);
  await flush();
  expect(window.__BRIVAN_IPC__).toBeUndefined();
});
