import { useEffect, useState } from 'react';
import { refreshStoredDevices } from '../../voice/devices/deviceChoice';
import { namedDevices, type AudioDevice } from '../../voice/devices/useAudioDevices';

export interface DeviceLists {
  inputs: AudioDevice[];
  outputs: AudioDevice[];
}

/** The microphones and speakers, listed once when the panel opens; empty when unreadable. */
export function useDeviceLists(): DeviceLists {
  const [lists, setLists] = useState<DeviceLists>({ inputs: [], outputs: [] });
  useEffect(() => {
    const media = navigator.mediaDevices;
    if (!media?.enumerateDevices) return;
    let live = true;
    media
      .enumerateDevices()
      .then((listed) => {
        if (live) {
          // Before any microphone permission the engine lists devices without ids: none to choose.
          const devices = listed.filter((d) => d.deviceId !== '');
          // A stored choice the engine knows under another id is found again by its name.
          refreshStoredDevices(listed);
          setLists({
            inputs: namedDevices(devices, 'audioinput'),
            outputs: namedDevices(devices, 'audiooutput'),
          });
        }
      })
      .catch(() => {
        /* unreadable: both lists stay empty */
      });
    return () => {
      live = false;
    };
  }, []);
  return lists;
}
