/** One quality a screen share can be published at. */
export interface ScreenSharePreset {
  label: string;
  width: number;
  height: number;
  fps: number;
  /** Bits per second. */
  bitrate: number;
}

export const SCREEN_SHARE_PRESETS: readonly ScreenSharePreset[] = [
  { label: '720p 30fps', width: 1280, height: 720, fps: 30, bitrate: 2_500_000 },
  { label: '1080p 30fps', width: 1920, height: 1080, fps: 30, bitrate: 4_000_000 },
  { label: '1080p 60fps', width: 1920, height: 1080, fps: 60, bitrate: 4_000_000 },
];

export const DEFAULT_PRESET_INDEX = 1;

/** A channel's screen limits, with the defaults filled in. */
export interface ScreenLimits {
  maxWidth: number;
  maxHeight: number;
  maxFps: number;
}

export const isPresetAllowed = (preset: ScreenSharePreset, limits: ScreenLimits): boolean =>
  preset.width <= limits.maxWidth &&
  preset.height <= limits.maxHeight &&
  preset.fps <= limits.maxFps;

/**
 * The preset the picker starts on: the default when the channel allows it, else the best one it
 * allows (the last allowed in the list), else none.
 */
export function preselectedPreset(limits: ScreenLimits): number | null {
  const preferred = SCREEN_SHARE_PRESETS[DEFAULT_PRESET_INDEX];
  if (preferred && isPresetAllowed(preferred, limits)) return DEFAULT_PRESET_INDEX;
  let best: number | null = null;
  SCREEN_SHARE_PRESETS.forEach((preset, i) => {
    if (isPresetAllowed(preset, limits)) best = i;
  });
  return best;
}

const MAX_SHARE_BITRATE = 4_000_000;
const MIN_SHARE_FPS = 30;

/** How a preset is encoded: capped bitrate, at least 30 frames a second, high priority. */
export function shareEncoding(preset: ScreenSharePreset) {
  return {
    maxBitrate: Math.min(preset.bitrate, MAX_SHARE_BITRATE),
    maxFramerate: Math.max(preset.fps, MIN_SHARE_FPS),
    priority: 'high' as const,
  };
}
