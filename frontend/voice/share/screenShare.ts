import { Track, type Room, type TrackPublishOptions } from 'livekit-client';
import { isHostRuntime } from '../../shell/host/host';
import { useVoiceStore } from '../useVoiceStore';
import { startNativeCapture, type CaptureSource, type NativeCaptureHandle } from './nativeCapture';
import { shareEncoding, type ScreenSharePreset } from './presets';

/**
 * One share, from the press of Share until it is stopped or fails. A stop may come at any
 * moment, also while the capture or the publish is still on its way: the share is marked
 * stopped, and whatever arrives after that is ended at once instead of going out.
 */
interface RunningShare {
  room: Room;
  capture: NativeCaptureHandle | null;
  stopped: boolean;
}

// The share of this page, kept so that stopping (or a new share) can end it.
let current: RunningShare | null = null;

/** Ends what `share` holds so far: its published picture and its capture. */
function endShare(share: RunningShare): void {
  share.stopped = true;
  const capture = share.capture;
  share.capture = null;
  if (!capture) return;
  for (const track of capture.stream.getVideoTracks()) {
    void share.room.localParticipant.unpublishTrack(track, true).catch(() => {});
  }
  try {
    capture.cleanup();
  } catch {
    // Stopping a capture that already ended changes nothing.
  }
}

/** Stops the share in `room`, also one still starting: the native capture and the browser share alike. */
export function stopShareIn(room: Room): void {
  const share = current;
  current = null;
  if (share) endShare(share);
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
 *
 * The media library sends a VP9 share in temporal layers, and the desktop app's older engine
 * decodes only the key frames of a browser's layered share (a picture every few seconds), so a
 * browser's share is put back to one layer once it is out (`toOneLayer`). The desktop app's own
 * engine ignores the layers and always sends one.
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
 * Puts the share's picture back to one layer: every frame is one the desktop app can decode.
 * A browser that cannot change it keeps sending what it sends.
 */
export async function toOneLayer(room: Room): Promise<void> {
  const sender = room.localParticipant.getTrackPublication(Track.Source.ScreenShare)?.track?.sender;
  if (!sender) return;
  const parameters = sender.getParameters();
  // The engine's encodings carry the mode; the DOM types here do not know it yet.
  const [encoding] = parameters.encodings as (RTCRtpEncodingParameters & {
    scalabilityMode?: string;
  })[];
  if (!encoding?.scalabilityMode || encoding.scalabilityMode === 'L1T1') return;
  encoding.scalabilityMode = 'L1T1';
  await sender.setParameters(parameters).catch(() => {});
}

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
  // A new share replaces the old one, and the old one's capture ends with it.
  if (current) stopShareIn(current.room);
  const share: RunningShare = { room, capture: null, stopped: false };
  current = share;
  const store = useVoiceStore.getState();
  if (!store.isScreenSharing) store.toggleScreenShare();
  registerShareStop(room);
  const options = publishOptions(preset, sourceName);
  const fps = shareEncoding(preset).maxFramerate;
  try {
    if (isHostRuntime) {
      share.capture = await startNativeCapture(
        sourceId,
        sourceType,
        fps,
        preset.width,
        preset.height,
      );
      if (share.stopped) {
        endShare(share);
        return;
      }
      const track = share.capture.stream.getVideoTracks()[0];
      if (!track) throw new Error('The capture has no picture');
      track.contentHint = 'detail';
      await room.localParticipant.publishTrack(track, options);
      // Stopped while the publish was on its way: the unpublish then found nothing to take back.
      if (share.stopped) void room.localParticipant.unpublishTrack(track, true).catch(() => {});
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
      // Stopped while the browser's picker was open or the publish on its way.
      if (share.stopped) void room.localParticipant.setScreenShareEnabled(false).catch(() => {});
      else await toOneLayer(room);
    }
  } catch {
    endShare(share);
    if (current !== share) return;
    current = null;
    const now = useVoiceStore.getState();
    if (now.isScreenSharing) now.toggleScreenShare();
  }
}
