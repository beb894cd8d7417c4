import { useEffect, useState } from 'react';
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
      .then((devices) => {
        if (live) {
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
