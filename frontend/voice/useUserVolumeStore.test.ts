import { beforeEach, expect, test, vi } from 'vitest';

beforeEach(() => vi.resetModules());
const load = async () => (await import('./useUserVolumeStore')).useUserVolumeStore;

test('volumes are clamped to 0…200 and written back whole', async () => {
  const store = await load();
  store.getState().setVolume('u-a', 250);
  store.getState().setVolume('u-b', -5);
  store.getState().setScreenAudioVolume('u-a', 150);
  expect(store.getState().getVolume('u-a')).toBe(200);
  expect(store.getState().getVolume('u-b')).toBe(0);
  expect(store.getState().getVolume('u-none')).toBe(100);
  expect(JSON.parse(localStorage.getItem('brivan_user_volumes')!)).toEqual({
    'u-a': 200,
    'u-b': 0,
  });
  expect(JSON.parse(localStorage.getItem('brivan_screen_audio_volumes')!)).toEqual({ 'u-a': 150 });
  store.getState().resetVolume('u-a');
  expect(JSON.parse(localStorage.getItem('brivan_user_volumes')!)).toEqual({ 'u-b': 0 });
});

test.each([
  ['missing', null, {}],
  ['unreadable', '{not json', {}],
  ['a list', '[1,2]', {}],
  ['mixed entries', '{"u-a":120,"u-b":"loud","u-c":999}', { 'u-a': 120, 'u-c': 200 }],
])('a stored map that is %s reads as %j', async (_name, stored, expected) => {
  if (stored !== null) localStorage.setItem('brivan_user_volumes', stored);
  expect((await load()).getState().volumes).toEqual(expected);
});
