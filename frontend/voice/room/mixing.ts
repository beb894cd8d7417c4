import { DEFAULT_MAX_AUDIO_BITRATE } from '../types';

/** How loud a crowd plays: 1.0 up to 3 people (the own user counted), 0.9 up to 10, 0.8 up to 25, else 0.7. */
export function crowdVolumeFactor(count: number): number {
  if (count <= 3) return 1;
  if (count <= 10) return 0.9;
  if (count <= 25) return 0.8;
  return 0.7;
}

export interface VolumeInputs {
  deafened: boolean;
  /** The user's own setting for this participant in percent, when one is stored. */
  stored: number | undefined;
  /** The general output volume in percent. */
  outputVolume: number;
  /** The number of participants, the own user included. */
  count: number;
}

/** The wanted playback volume of one remote participant (1 = as received; above 1 is a boost). */
export function wantedVolume({ deafened, stored, outputVolume, count }: VolumeInputs): number {
  if (deafened) return 0;
  if (stored !== undefined) return stored / 100;
  return (outputVolume / 100) * crowdVolumeFactor(count);
}

export const clampVolume = (volume: number) => Math.min(1, Math.max(0, volume));

/** The microphone's bitrate for a room of `count` participants under the channel's limit. */
export function microphoneBitrate(limit: number | undefined, count: number): number {
  const max = limit ?? DEFAULT_MAX_AUDIO_BITRATE;
  if (count > 30) return Math.min(max, 48000);
  if (count > 15) return Math.round(max * 0.7);
  if (count > 5) return Math.round(max * 0.85);
  return max;
}
