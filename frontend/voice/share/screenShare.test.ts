import { Track } from 'livekit-client';
import { describe, expect, test } from 'vitest';
import { SCREEN_SHARE_PRESETS } from './presets';
import { publishOptions } from './screenShare';

describe('publishOptions', () => {
  test.each([
    ['720p 30fps', 2500000, 30],
    ['1080p 30fps', 4000000, 30],
    ['1080p 60fps', 4000000, 60],
  ])('%s: one VP9 layer at the preset rate, its size kept', (label, maxBitrate, maxFramerate) => {
    const preset = SCREEN_SHARE_PRESETS.find((p) => p.label === label);
    if (!preset) throw new Error(`no preset ${label}`);
    const encoding = { maxBitrate, maxFramerate, priority: 'high' };
    expect(publishOptions(preset, 'Game')).toEqual({
      name: 'Game',
      source: Track.Source.ScreenShare,
      videoEncoding: encoding,
      screenShareEncoding: encoding,
      simulcast: false,
      videoSimulcastLayers: [],
      screenShareSimulcastLayers: [],
      videoCodec: 'vp9',
      degradationPreference: 'maintain-resolution',
    });
  });
});
