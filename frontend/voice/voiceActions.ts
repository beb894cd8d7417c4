import { playToggleSound } from '../realtime/sounds';
import { getActiveRoom } from './room/activeRoom';
import { useVoiceStore } from './useVoiceStore';
import { voiceLinks } from './voiceLinks';

const SCREEN_DEFAULTS = { maxScreenWidth: 1920, maxScreenHeight: 1080, maxScreenFps: 30 };

/** Flips the own camera and turns it on or off in the room, within the channel's limits. */
export async function toggleCamera(): Promise<void> {
  const store = useVoiceStore.getState();
  store.toggleCamera();
  const room = getActiveRoom();
  if (!room) return;
  const on = useVoiceStore.getState().isCameraOn;
  const { setCamera } = await import('./room/camera');
  await setCamera(room, on, store.qualityLimits).catch(() => {
    // No camera (or refused): the flag follows what the room really has.
    if (useVoiceStore.getState().isCameraOn) useVoiceStore.getState().toggleCamera();
  });
}

/** Whether a screen share can be started from the voice controls. */
export const canShareScreen = () => voiceLinks.toggleScreenShare !== undefined;

/** Starts or stops the share within the channel's limits (1920 × 1080 at 30 by default). */
export function toggleScreenShare(): void {
  const limits = useVoiceStore.getState().qualityLimits ?? {};
  voiceLinks.toggleScreenShare?.({
    maxScreenWidth: limits.maxScreenWidth ?? SCREEN_DEFAULTS.maxScreenWidth,
    maxScreenHeight: limits.maxScreenHeight ?? SCREEN_DEFAULTS.maxScreenHeight,
    maxScreenFps: limits.maxScreenFps ?? SCREEN_DEFAULTS.maxScreenFps,
  });
}

export const withToggleSound = (action: () => void) => () => {
  playToggleSound();
  action();
};
