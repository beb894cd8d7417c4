import type { Room, VideoCaptureOptions } from 'livekit-client';
import type { QualityLimits } from '../types';

/** The camera capture within the channel's limits (no constraint where a limit is absent). */
export function cameraCapture(limits: QualityLimits | null): VideoCaptureOptions | undefined {
  if (!limits) return undefined;
  const { maxVideoWidth: width, maxVideoHeight: height, maxVideoFps: frameRate } = limits;
  if (width === undefined || height === undefined) return undefined;
  return { resolution: { width, height, frameRate } };
}

/** Turns the own camera on or off in the room. */
export async function setCamera(
  room: Room,
  on: boolean,
  limits: QualityLimits | null,
): Promise<void> {
  await room.localParticipant.setCameraEnabled(on, on ? cameraCapture(limits) : undefined);
}
