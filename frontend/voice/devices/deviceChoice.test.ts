import { afterEach, expect, test } from 'vitest';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { DEVICE_NAMES_KEY, chooseDevice, refreshStoredDevices } from './deviceChoice';

const device = (kind: MediaDeviceKind, deviceId: string, label: string) =>
  ({ kind, deviceId, label, groupId: '' }) as MediaDeviceInfo;
const prefs = () => useSettingsStore.getState();

afterEach(() => {
  prefs().setAudioInput('default');
  prefs().setAudioOutput('default');
  localStorage.removeItem(DEVICE_NAMES_KEY);
});

test('a choice is found again by its name when the engine gives its device another id', () => {
  chooseDevice('audioinput', 'mic-old', 'USB Mic');
  chooseDevice('audiooutput', 'spk-old', 'Headset');
  const missing = refreshStoredDevices([
    device('audioinput', 'default', 'Default'),
    device('audioinput', 'mic-new', 'USB Mic'),
    device('audiooutput', 'spk-new', 'Headset'),
  ]);
  expect([prefs().audioInputDevice, prefs().audioOutputDevice]).toEqual(['mic-new', 'spk-new']);
  expect(missing).toEqual({ audioinput: false, audiooutput: false });
});

test.each([
  [
    'gone: stays stored (it may come back) and reads as missing',
    [device('audiooutput', 'spk-2', 'Speakers')],
    'spk-old',
    { audioinput: false, audiooutput: true },
  ],
  [
    'unnamed list (no permission yet): nothing is decided',
    [device('audiooutput', '', '')],
    'spk-old',
    { audioinput: false, audiooutput: false },
  ],
  [
    'listed under its id: its name is kept current',
    [device('audiooutput', 'spk-old', 'Headset (renamed)')],
    'spk-old',
    { audioinput: false, audiooutput: false },
  ],
])('%s', (_name, devices, stored, missing) => {
  chooseDevice('audiooutput', 'spk-old', 'Headset');
  expect(refreshStoredDevices(devices)).toEqual(missing);
  expect(prefs().audioOutputDevice).toBe(stored);
});

test('the system device keeps no name; unreadable names are ignored', () => {
  localStorage.setItem(DEVICE_NAMES_KEY, '{not json');
  chooseDevice('audioinput', 'mic-1', 'USB Mic');
  chooseDevice('audioinput', 'default', 'Default');
  expect(JSON.parse(localStorage.getItem(DEVICE_NAMES_KEY)!)).toEqual({});
  prefs().setAudioInput('mic-old');
  refreshStoredDevices([device('audioinput', 'mic-x', 'USB Mic')]);
  expect(prefs().audioInputDevice).toBe('mic-old');
});
