import { playToggleSound } from '../realtime/sounds';
import { getActiveRoom } from './room/activeRoom';
import { useVoiceStore } from './useVoiceStore';
import { openSharePicker } from './share/sharePicker';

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

/**
 * Stops the own share, or opens the share picker within the channel's limits (1920 × 1080 at 30
 * by default).
 */
export function toggleScreenShare(): void {
  const voice = useVoiceStore.getState();
  if (voice.isScreenSharing) {
    voice.stopScreenShare();
    return;
  }
  const limits = voice.qualityLimits ?? {};
  openSharePicker({
    maxWidth: limits.maxScreenWidth ?? SCREEN_DEFAULTS.maxScreenWidth,
    maxHeight: limits.maxScreenHeight ?? SCREEN_DEFAULTS.maxScreenHeight,
    maxFps: limits.maxScreenFps ?? SCREEN_DEFAULTS.maxScreenFps,
  });
}

export const withToggleSound = (action: () => void) => () => {
  playToggleSound();
  action();
};
