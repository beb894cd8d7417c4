import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { setSink } from './boosts';
import { useMicrophoneStatus } from './microphoneStatus';

/** The output device the preferences choose now ("default": the system's own). */
export const chosenOutputDevice = (): string => useSettingsStore.getState().audioOutputDevice;

/** The room option that makes the media library set the device on each player it attaches. */
export function outputDeviceOption(): { audioOutput?: { deviceId: string } } {
  const deviceId = chosenOutputDevice();
  return deviceId === 'default' ? {} : { audioOutput: { deviceId } };
}

/** A chosen speaker that is not there leaves the players on the system's own, with a note. */
function noteFound(deviceId: string): (found: boolean) => void {
  return (found) => {
    if (chosenOutputDevice() !== deviceId) return;
    useMicrophoneStatus.getState().setSpeakerGone(!found && deviceId !== 'default');
  };
}

/** Sets the chosen device on every player of the page (and under `root`'s added nodes). */
function applyUnder(root: ParentNode, deviceId: string): void {
  const onFound = noteFound(deviceId);
  if (root instanceof HTMLAudioElement) setSink(root, deviceId, onFound);
  for (const element of root.querySelectorAll('audio')) setSink(element, deviceId, onFound);
  if (deviceId === 'default') onFound(true);
}

let holders = 0;
let observer: MutationObserver | null = null;
let unsubscribe: (() => void) | null = null;

function start(): void {
  // A player is switched the moment it enters the page, before the room's code gives it a
  // stream: its first sample plays on the chosen device.
  observer = new MutationObserver((records) => {
    const deviceId = chosenOutputDevice();
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node instanceof Element) applyUnder(node, deviceId);
      }
    }
  });
  observer.observe(document.documentElement, { childList: true, subtree: true });
  unsubscribe = useSettingsStore.subscribe((state, previous) => {
    if (state.audioOutputDevice !== previous.audioOutputDevice) {
      applyUnder(document, state.audioOutputDevice);
    }
  });
  applyUnder(document, chosenOutputDevice());
}

function stop(): void {
  observer?.disconnect();
  observer = null;
  unsubscribe?.();
  unsubscribe = null;
}

/**
 * Keeps every audio player of the page (a room's, a call's, a share's sound) on the chosen
 * output device while some room holds it: players that appear later and a device chosen later
 * included. Answers the release; the last release stops following.
 */
export function holdOutputDevice(): () => void {
  if (holders++ === 0) start();
  let released = false;
  return () => {
    if (released) return;
    released = true;
    if (--holders === 0) stop();
  };
}

/** The part of a media room that chooses where its remote audio plays. */
export interface OutputSwitchable {
  switchActiveDevice: (kind: MediaDeviceKind, deviceId: string) => Promise<unknown>;
}

/**
 * Keeps a room's remote audio on the chosen output device: the page's players now and later,
 * and the room's own record of the device, which it gives to every player it attaches (a
 * participant who joins later, a view that attaches the same track again). Answers the release.
 */
export function followOutputDevice(room: OutputSwitchable): () => void {
  const release = holdOutputDevice();
  const unsubscribe = useSettingsStore.subscribe((state, previous) => {
    if (state.audioOutputDevice === previous.audioOutputDevice) return;
    void room.switchActiveDevice('audiooutput', state.audioOutputDevice).catch(() => {});
  });
  return () => {
    unsubscribe();
    release();
  };
}
