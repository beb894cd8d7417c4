import { useEffect, useState } from 'react';
import { onDeviceListChange } from './deviceAccess';
import { refreshStoredDevices } from './deviceChoice';

export interface AudioDevice {
  deviceId: string;
  label: string;
}

/**
 * The devices of one kind; one without a label is "Mic " or "Speaker " and its id's start. Those
 * without an id (listed so before the microphone is allowed) cannot be chosen and are left out.
 */
export function namedDevices(
  devices: readonly MediaDeviceInfo[],
  kind: 'audioinput' | 'audiooutput',
): AudioDevice[] {
  const prefix = kind === 'audioinput' ? 'Mic ' : 'Speaker ';
  return devices
    .filter((d) => d.kind === kind && d.deviceId !== '')
    .map((d) => ({ deviceId: d.deviceId, label: d.label || prefix + d.deviceId.slice(0, 8) }));
}

/**
 * Lists the audio devices of a kind, again whenever the set or the microphone permission
 * changes; empty when unreadable.
 */
export function useAudioDevices(kind: 'audioinput' | 'audiooutput'): AudioDevice[] {
  const [devices, setDevices] = useState<AudioDevice[]>([]);
  useEffect(() => {
    const media = navigator.mediaDevices;
    if (!media?.enumerateDevices) return;
    let live = true;
    const load = () => {
      media
        .enumerateDevices()
        .then((list) => {
          if (!live) return;
          refreshStoredDevices(list);
          setDevices(namedDevices(list, kind));
        })
        .catch(() => {});
    };
    load();
    const stop = onDeviceListChange(load);
    return () => {
      live = false;
      stop();
    };
  }, [kind]);
  return devices;
}
