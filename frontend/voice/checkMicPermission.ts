import { announceDeviceAccess } from './devices/deviceAccess';

export type MicPermission = 'granted' | 'denied' | 'prompt';

const REFUSALS = new Set(['NotAllowedError', 'PermissionDeniedError']);

/** Asks the microphone once and stops the capture at once. */
export async function probeMicrophone(): Promise<MicPermission> {
  try {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    for (const track of stream.getTracks()) track.stop();
    announceDeviceAccess();
    return 'granted';
  } catch (error) {
    return error instanceof DOMException && REFUSALS.has(error.name) ? 'denied' : 'prompt';
  }
}

/** Whether the page may use the microphone: the permission query, else a short capture. */
export async function checkMicPermission(): Promise<MicPermission> {
  try {
    if (navigator.permissions?.query) {
      const status = await navigator.permissions.query({ name: 'microphone' });
      if (status.state === 'granted' || status.state === 'denied' || status.state === 'prompt') {
        return status.state;
      }
    }
  } catch {
    // No such permission name here: ask the device instead.
  }
  return probeMicrophone();
}
