import { Track, type Room, type TrackPublishOptions } from 'livekit-client';
import { isHostRuntime } from '../../shell/host/host';
import { useVoiceStore } from '../useVoiceStore';
import { startNativeCapture, type CaptureSource, type NativeCaptureHandle } from './nativeCapture';
import { shareEncoding, type ScreenSharePreset } from './presets';

// The running native capture, kept so that stopping can unpublish and end it.
let capture: NativeCaptureHandle | null = null;

function endCapture(): void {
  const running = capture;
  capture = null;
  try {
    running?.cleanup();
  } catch {
    // Stopping a capture that already ended changes nothing.
  }
}

/** Stops the share in `room`: the native capture's tracks and the browser share alike. */
export function stopShareIn(room: Room): void {
  const running = capture;
  if (running) {
    for (const track of running.stream.getVideoTracks()) {
      void room.localParticipant.unpublishTrack(track, true).catch(() => {});
    }
    endCapture();
  }
  void room.localParticipant.setScreenShareEnabled(false).catch(() => {});
}

/** Registers the stop function of `room` in the voice store, so every way out of it ends a share. */
export function registerShareStop(room: Room): void {
  useVoiceStore.getState().setStopScreenShareFn(() => stopShareIn(room));
}

/**
 * The share's publish options. The media library publishes a VP9 share with the content hint
 * "motion" whatever the track had: the engine's VP9 encodes screen content ("detail", "text")
 * as one layer of at most 5 frames a second. The picture keeps the preset's size, so its text
 * stays sharp: the encoder lowers the rate, never the resolution, when it cannot keep up.
 */
export const publishOptions = (preset: ScreenSharePreset, name?: string): TrackPublishOptions => {
  const encoding = shareEncoding(preset);
  return {
    name,
    source: Track.Source.ScreenShare,
    videoEncoding: encoding,
    screenShareEncoding: encoding,
    simulcast: false,
    videoSimulcastLayers: [],
    screenShareSimulcastLayers: [],
    videoCodec: 'vp9',
    degradationPreference: 'maintain-resolution',
  };
};

/**
 * Starts a share in `room`: in the host from its native capture of the chosen source, in a
 * browser through the browser's own picker. A failure (a cancelled picker too) ends what was
 * started and clears the flag; nothing is shown.
 */
export async function startShare(
  room: Room,
  sourceId: number,
  sourceType: CaptureSource['sourceType'],
  preset: ScreenSharePreset,
  systemAudio: boolean,
  sourceName?: string,
): Promise<void> {
  const store = useVoiceStore.getState();
  if (!store.isScreenSharing) store.toggleScreenShare();
  registerShareStop(room);
  const options = publishOptions(preset, sourceName);
  const fps = shareEncoding(preset).maxFramerate;
  try {
    if (isHostRuntime) {
      capture = await startNativeCapture(sourceId, sourceType, fps, preset.width, preset.height);
      const track = capture.stream.getVideoTracks()[0];
      if (!track) throw new Error('The capture has no picture');
      track.contentHint = 'detail';
      await room.localParticipant.publishTrack(track, options);
    } else {
      await room.localParticipant.setScreenShareEnabled(
        true,
        {
          audio: systemAudio,
          video: { displaySurface: 'monitor' },
          resolution: { width: preset.width, height: preset.height, frameRate: fps },
          contentHint: 'detail',
        },
        options,
      );
    }
  } catch {
    endCapture();
    const now = useVoiceStore.getState();
    if (now.isScreenSharing) now.toggleScreenShare();
  }
}
