import { describe, expect, test } from 'vitest';
import {
  SCREEN_SHARE_PRESETS,
  isPresetAllowed,
  preselectedPreset,
  shareEncoding,
  type ScreenLimits,
} from './presets';

const labels = (limits: ScreenLimits) =>
  SCREEN_SHARE_PRESETS.filter((p) => isPresetAllowed(p, limits)).map((p) => p.label);

describe('screen share presets against a channel’s limits', () => {
  test.each<[string, ScreenLimits, string[], string | null]>([
    [
      'defaults',
      { maxWidth: 1920, maxHeight: 1080, maxFps: 30 },
      ['720p 30fps', '1080p 30fps'],
      '1080p 30fps',
    ],
    ['720p channel', { maxWidth: 1280, maxHeight: 720, maxFps: 60 }, ['720p 30fps'], '720p 30fps'],
    [
      '60 fps channel',
      { maxWidth: 1920, maxHeight: 1080, maxFps: 60 },
      ['720p 30fps', '1080p 30fps', '1080p 60fps'],
      '1080p 30fps',
    ],
    ['nothing fits', { maxWidth: 640, maxHeight: 480, maxFps: 30 }, [], null],
  ])('%s', (_name, limits, allowed, preselected) => {
    expect(labels(limits)).toEqual(allowed);
    const index = preselectedPreset(limits);
    const preset = index === null ? undefined : SCREEN_SHARE_PRESETS[index];
    expect(preset?.label ?? null).toBe(preselected);
    if (preset) expect(isPresetAllowed(preset, limits)).toBe(true);
  });

  test.each([
    ['720p 30fps', 2_500_000, 30],
    ['1080p 30fps', 4_000_000, 30],
    ['1080p 60fps', 4_000_000, 60],
  ])('%s encodes at %i bits and %i fps', (label, bitrate, fps) => {
    const preset = SCREEN_SHARE_PRESETS.find((p) => p.label === label)!;
    expect(shareEncoding(preset)).toEqual({
      maxBitrate: bitrate,
      maxFramerate: fps,
      priority: 'high',
    });
  });
});
