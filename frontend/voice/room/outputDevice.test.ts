import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { followOutputDevice, holdOutputDevice, outputDeviceOption } from './outputDevice';

type Sinkable = HTMLAudioElement & { sinkId: string };

/** What each player's device was when it got its stream, in order. */
let sinkAtStream: string[] = [];

beforeEach(() => {
  sinkAtStream = [];
  Object.defineProperty(HTMLMediaElement.prototype, 'setSinkId', {
    configurable: true,
    value(this: Sinkable, id: string) {
      this.sinkId = id;
      return Promise.resolve();
    },
  });
  Object.defineProperty(HTMLMediaElement.prototype, 'sinkId', {
    configurable: true,
    writable: true,
    value: '',
  });
  useSettingsStore.getState().setAudioOutput('speaker-2');
});
afterEach(() => {
  useSettingsStore.getState().setAudioOutput('default');
  document.body.replaceChildren();
});

/** A player as the media library makes one: in the page first, the stream a moment later. */
async function attachLater(parent: HTMLElement): Promise<Sinkable> {
  const element = document.createElement('audio') as Sinkable;
  parent.appendChild(element);
  await Promise.resolve();
  sinkAtStream.push(element.sinkId);
  return element;
}

test('players that appear later play on the chosen device from the start; a new choice moves them all', async () => {
  const existing = document.createElement('audio') as Sinkable;
  document.body.appendChild(existing);
  const release = holdOutputDevice();
  expect(existing.sinkId).toBe('speaker-2');

  const holder = document.createElement('div');
  document.body.appendChild(holder);
  const later = await attachLater(holder);
  // Nested in something added at once (a view that mounts with its players).
  const view = document.createElement('section');
  view.appendChild(document.createElement('audio'));
  document.body.appendChild(view);
  await Promise.resolve();
  expect(sinkAtStream).toEqual(['speaker-2']);
  expect((view.firstChild as Sinkable).sinkId).toBe('speaker-2');

  useSettingsStore.getState().setAudioOutput('speaker-3');
  expect([existing, later, view.firstChild].map((e) => (e as Sinkable).sinkId)).toEqual([
    'speaker-3',
    'speaker-3',
    'speaker-3',
  ]);
  // Back to the system's own device.
  useSettingsStore.getState().setAudioOutput('default');
  expect(later.sinkId).toBe('');

  release();
  useSettingsStore.getState().setAudioOutput('speaker-4');
  const afterRelease = await attachLater(document.body);
  expect([later.sinkId, afterRelease.sinkId]).toEqual(['', '']);
});

test('two holders: the players stay followed until the last lets go', async () => {
  const first = holdOutputDevice();
  const second = holdOutputDevice();
  first();
  first();
  expect((await attachLater(document.body)).sinkId).toBe('speaker-2');
  second();
  expect((await attachLater(document.body)).sinkId).toBe('');
});

test('a room is told of a new choice, and is made with the choice of the moment', () => {
  expect(outputDeviceOption()).toEqual({ audioOutput: { deviceId: 'speaker-2' } });
  const room = { switchActiveDevice: vi.fn(() => Promise.reject(new Error('gone'))) };
  const release = followOutputDevice(room);
  useSettingsStore.getState().setAudioOutput('speaker-3');
  expect(room.switchActiveDevice).toHaveBeenCalledWith('audiooutput', 'speaker-3');
  release();
  useSettingsStore.getState().setAudioOutput('default');
  expect(room.switchActiveDevice).toHaveBeenCalledTimes(1);
  expect(outputDeviceOption()).toEqual({});
});
