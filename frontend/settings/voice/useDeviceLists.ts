import { useEffect, useState } from 'react';
import { onDeviceListChange } from '../../voice/devices/deviceAccess';
import { refreshStoredDevices } from '../../voice/devices/deviceChoice';
import { namedDevices, type AudioDevice } from '../../voice/devices/useAudioDevices';

export interface DeviceLists {
  inputs: AudioDevice[];
  outputs: AudioDevice[];
}

/**
 * The microphones and speakers, listed when the panel opens and again as soon as the page may
 * use the microphone (or a device comes or goes); empty when unreadable.
 */
export function useDeviceLists(): DeviceLists {
  const [lists, setLists] = useState<DeviceLists>({ inputs: [], outputs: [] });
  useEffect(() => {
    const media = navigator.mediaDevices;
    if (!media?.enumerateDevices) return;
    let live = true;
    const load = () => {
      media
        .enumerateDevices()
        .then((listed) => {
          if (!live) return;
          // A stored choice the engine knows under another id is found again by its name.
          refreshStoredDevices(listed);
          setLists({
            inputs: namedDevices(listed, 'audioinput'),
            outputs: namedDevices(listed, 'audiooutput'),
          });
        })
        .catch(() => {
          /* unreadable: the lists stay as they were */
        });
    };
    load();
    const stop = onDeviceListChange(load);
    return () => {
      live = false;
      stop();
    };
  }, []);
  return lists;
}
