import type { RoomOptions } from 'livekit-client';
import type { QualityLimits } from '../types';
import { microphoneBitrate } from './mixing';
import { outputDeviceOption } from './outputDevice';

export const SCREEN_SHARE_BITRATE = 3_000_000;

/**
 * How a channel room connects and publishes under the channel's limits; its remote audio plays
 * on the output device chosen now.
 */
export function channelRoomOptions(limits: QualityLimits | null): RoomOptions {
  return {
    ...outputDeviceOption(),
    dynacast: true,
    publishDefaults: {
      dtx: true,
      red: true,
      forceStereo: false,
      audioPreset: { maxBitrate: microphoneBitrate(limits?.maxAudioBitrate, 1) },
      screenShareEncoding: { maxBitrate: SCREEN_SHARE_BITRATE, maxFramerate: 30, priority: 'high' },
      simulcast: false,
      videoSimulcastLayers: [],
      screenShareSimulcastLayers: [],
    },
  };
}
