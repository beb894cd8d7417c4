import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { FakeSocket } from '../realtime/fakeSocket';
import type { RealtimeSocket } from '../realtime/useSocketEvents';
import { installFakeHost } from '../test/fakeHost';

type Answer = { process_name: string; game_name: string } | null | Error;

const CS2 = { process_name: 'cs2.exe', game_name: 'Counter-Strike 2' };
const playing = (name: string) => [
  'presence:activity',
  { activity: name, details: `Playing ${name}` },
];
const cleared = ['presence:activity', { activity: null, details: null }];

let answer: Answer = null;

async function mount({ host = true } = {}) {
  const fake = host
    ? installFakeHost({
        detect_running_games: () => {
          if (answer instanceof Error) throw answer;
          return answer;
        },
      })
    : null;
  vi.resetModules();
  const { useGameDetection } = await import('./useGameDetection');
  const socket = new FakeSocket({});
  socket.connected = true;
  const initialProps: { s: FakeSocket | null } = { s: socket };
  const view = renderHook(
    ({ s }: { s: FakeSocket | null }) => useGameDetection(s as unknown as RealtimeSocket | null),
    { initialProps },
  );
  const tick = () => act(() => vi.advanceTimersByTimeAsync(10_000));
  await act(() => vi.advanceTimersByTimeAsync(0));
  return { fake, socket, view, tick };
}

beforeEach(() => {
  vi.useFakeTimers();
  answer = null;
});
afterEach(() => {
  vi.useRealTimers();
});

test('the same game twice sends one message; closing it sends one null message', async () => {
  answer = CS2;
  const { fake, socket, tick } = await mount();
  expect(fake?.commands()).toEqual(['detect_running_games']);
  await tick();
  expect(fake?.commands()).toHaveLength(2);
  expect(socket.sent).toEqual([playing('Counter-Strike 2')]);

  answer = null;
  await tick();
  await tick();
  expect(socket.sent).toEqual([playing('Counter-Strike 2'), cleared]);
});

test('no game at start sends nothing', async () => {
  const { socket, tick } = await mount();
  await tick();
  expect(socket.sent).toEqual([]);
});

test('unmounting with a game sends the clearing message once; without a game nothing', async () => {
  answer = CS2;
  const withGame = await mount();
  withGame.view.unmount();
  expect(withGame.socket.sent).toEqual([playing('Counter-Strike 2'), cleared]);
  await withGame.tick();
  expect(withGame.fake?.commands()).toHaveLength(1);

  answer = null;
  const without = await mount();
  without.view.unmount();
  expect(without.socket.sent).toEqual([]);
});

test('a failing poll keeps the last name', async () => {
  answer = CS2;
  const { socket, tick } = await mount();
  answer = new Error('snapshot failed');
  await tick();
  answer = CS2;
  await tick();
  expect(socket.sent).toEqual([playing('Counter-Strike 2')]);
});

test('a reconnect sends the running game again; a game found while disconnected goes out on connect', async () => {
  answer = CS2;
  const { socket, tick } = await mount();
  socket.receive('disconnect');
  socket.receive('connect');
  expect(socket.sent).toEqual([playing('Counter-Strike 2'), playing('Counter-Strike 2')]);

  socket.receive('disconnect');
  answer = { process_name: 'Valheim.exe', game_name: 'Valheim' };
  await tick();
  expect(socket.sent).toHaveLength(2);
  socket.receive('connect');
  expect(socket.sent.at(-1)).toEqual(playing('Valheim'));
});

test('a new socket clears on the old one and starts afresh on the new one', async () => {
  answer = CS2;
  const { socket, view } = await mount();
  const next = new FakeSocket({});
  next.connected = true;
  view.rerender({ s: next });
  await act(() => vi.advanceTimersByTimeAsync(0));
  expect(socket.sent).toEqual([playing('Counter-Strike 2'), cleared]);
  expect(next.sent).toEqual([playing('Counter-Strike 2')]);
});

test('a plain browser asks nothing and sends nothing', async () => {
  answer = CS2;
  const { socket, tick } = await mount({ host: false });
  await tick();
  expect(window.__BRIVAN_IPC__).toBeUndefined();
  expect(socket.sent).toEqual([]);
});

test('without a socket nothing is asked', async () => {
  answer = CS2;
  const { fake, view } = await mount();
  fake?.calls.splice(0);
  view.rerender({ s: null });
  await act(() => vi.advanceTimersByTimeAsync(20_000));
  expect(fake?.commands()).toEqual([]);
});

test('hiding the activity clears it once and stops asking; showing it again publishes afresh', async () => {
  answer = CS2;
  const { fake, socket, tick } = await mount();
  const { useSettingsStore } = await import('../shell/preferences/useSettingsStore');
  expect(socket.sent).toEqual([playing('Counter-Strike 2')]);

  act(() => useSettingsStore.getState().setShowOnlineStatus(false));
  expect(socket.sent).toEqual([playing('Counter-Strike 2'), cleared]);
  fake?.calls.splice(0);
  await tick();
  await tick();
  expect(fake?.commands()).toEqual([]);
  expect(socket.sent).toHaveLength(2);

  act(() => useSettingsStore.getState().setShowOnlineStatus(true));
  await act(() => vi.advanceTimersByTimeAsync(0));
  expect(socket.sent.at(-1)).toEqual(playing('Counter-Strike 2'));
});

test('with the activity hidden from the start nothing is asked or sent', async () => {
  localStorage.setItem('brivan_settings', JSON.stringify({ showOnlineStatus: false }));
  answer = CS2;
  const { fake, socket, tick } = await mount();
  await tick();
  expect(fake?.commands()).toEqual([]);
  expect(socket.sent).toEqual([]);
});
