import { useSettingsStore } from '../../shell/preferences/useSettingsStore';

/**
 * The names of the chosen microphone and speaker, beside their ids in the preferences. The
 * desktop engine gives a device another id in every document, so a stored id alone no longer
 * finds its device after a restart: the name finds it again.
 */
export const DEVICE_NAMES_KEY = 'brivan_device_names';

export type AudioKind = 'audioinput' | 'audiooutput';

type Names = Partial<Record<AudioKind, string>>;

function readNames(): Names {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(DEVICE_NAMES_KEY) ?? '{}');
    if (!parsed || typeof parsed !== 'object') return {};
    const names: Names = {};
    for (const kind of ['audioinput', 'audiooutput'] as const) {
      const name = (parsed as Record<string, unknown>)[kind];
      if (typeof name === 'string' && name) names[kind] = name;
    }
    return names;
  } catch {
    return {};
  }
}

function writeNames(names: Names): void {
  try {
    localStorage.setItem(DEVICE_NAMES_KEY, JSON.stringify(names));
  } catch {
    // Without storage the choice still holds for this run.
  }
}

const storedId = (kind: AudioKind): string => {
  const prefs = useSettingsStore.getState();
  return kind === 'audioinput' ? prefs.audioInputDevice : prefs.audioOutputDevice;
};

function storeId(kind: AudioKind, id: string): void {
  const prefs = useSettingsStore.getState();
  if (kind === 'audioinput') prefs.setAudioInput(id);
  else prefs.setAudioOutput(id);
}

/** The user chose a device: its id goes into the preferences, its name beside it. */
export function chooseDevice(kind: AudioKind, id: string, name: string | undefined): void {
  const names = readNames();
  if (id === 'default' || !name) delete names[kind];
  else names[kind] = name;
  writeNames(names);
  storeId(kind, id);
}

/**
 * What the chosen device reads as while the engine lists no devices (before the microphone is
 * allowed in this run): the name stored with the choice, else the unnamed form of its id.
 */
export function chosenDeviceName(kind: AudioKind, id: string): string {
  return readNames()[kind] ?? (kind === 'audioinput' ? 'Mic ' : 'Speaker ') + id.slice(0, 8);
}

/** Devices the engine names (before any permission it lists them without ids or names). */
const named = (devices: readonly MediaDeviceInfo[], kind: AudioKind) =>
  devices.filter((d) => d.kind === kind && d.deviceId !== '' && d.label !== '');

/**
 * Brings the stored choices up to date with the devices listed now: a stored id the engine no
 * longer knows is replaced by the id of the device with the stored name. Answers, per kind,
 * whether the chosen device is missing from a named list (it stays stored: it may come back).
 */
export function refreshStoredDevices(
  devices: readonly MediaDeviceInfo[],
): Record<AudioKind, boolean> {
  const names = readNames();
  const missing = { audioinput: false, audiooutput: false };
  for (const kind of ['audioinput', 'audiooutput'] as const) {
    const id = storedId(kind);
    const listed = named(devices, kind);
    if (id === 'default' || listed.length === 0) continue;
    const same = listed.find((d) => d.deviceId === id);
    if (same) {
      if (names[kind] !== same.label) {
        names[kind] = same.label;
        writeNames(names);
      }
      continue;
    }
    const renamed = names[kind] ? listed.find((d) => d.label === names[kind]) : undefined;
    if (renamed) storeId(kind, renamed.deviceId);
    else missing[kind] = true;
  }
  return missing;
}

/** Lists the devices and brings the stored choices up to date; answers what is missing. */
export async function refreshDevicesNow(): Promise<Record<AudioKind, boolean>> {
  try {
    return refreshStoredDevices(await navigator.mediaDevices.enumerateDevices());
  } catch {
    return { audioinput: false, audiooutput: false };
  }
}
