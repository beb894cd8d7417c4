import { Track, type LocalAudioTrack, type LocalTrackPublication, type Room } from 'livekit-client';
import { DeepFilterNet3Processor } from '../processing/DeepFilterNet3Processor';
import { useNoiseFilterStatus } from '../processing/noiseFilterStatus';
import { VoiceProcessor } from '../processing/VoiceProcessor';

export interface MicrophoneSettings {
  /** The chosen input device, or "default". */
  deviceId: string;
  /** Input volume in percent. */
  inputVolume: number;
  noiseFilter: boolean;
  maxBitrate: number;
}

/** What the room's microphone capture asks of the device. */
export function microphoneConstraints(deviceId: string): MediaTrackConstraints {
  const constraints: MediaTrackConstraints & { voiceIsolation?: boolean } = {
    echoCancellation: true,
    noiseSuppression: true,
    voiceIsolation: true,
    autoGainControl: true,
    channelCount: 1,
    sampleRate: 48000,
    sampleSize: 16,
  };
  if (deviceId !== 'default') constraints.deviceId = { exact: deviceId };
  return constraints;
}

/**
 * The published microphone of one room. The capture goes through `VoiceProcessor` before it is
 * published, so the raw microphone never leaves the page; when the chain cannot be built the raw
 * capture is published instead. The noise filter, when on, is attached to the published track.
 * Inserted once per room; `destroy` stops the capture and the chain.
 */
export class MicrophoneChain {
  private raw: MediaStreamTrack | null = null;
  private processor: VoiceProcessor | null = null;
  private capturing: Promise<MediaStreamTrack | undefined> | null = null;
  private publishing: Promise<LocalTrackPublication | undefined> | null = null;
  private destroyed = false;

  constructor(
    private readonly room: Room,
    private readonly createFilter: () => DeepFilterNet3Processor = () =>
      new DeepFilterNet3Processor(),
  ) {}

  /** True once the chain has been inserted (or is being). */
  get inserted(): boolean {
    return this.publishing !== null;
  }

  /**
   * Captures the microphone and builds the chain, without publishing: a room calls it while it
   * connects, so that the capture's set-up is not on the way to the first packet.
   */
  prepare(settings: MicrophoneSettings): Promise<MediaStreamTrack | undefined> {
    // A capture that failed (no device, no permission) is tried again on the next call.
    this.capturing ??= this.capture(settings).catch(() => {
      this.capturing = null;
      return undefined;
    });
    return this.capturing;
  }

  /** Captures (unless prepared), processes and publishes the microphone; later calls answer the first result. */
  publish(settings: MicrophoneSettings): Promise<LocalTrackPublication | undefined> {
    this.publishing ??= this.publishPrepared(settings).catch(() => {
      this.publishing = null;
      return undefined;
    });
    return this.publishing;
  }

  private async capture(settings: MicrophoneSettings): Promise<MediaStreamTrack | undefined> {
    const stream = await navigator.mediaDevices.getUserMedia({
      audio: microphoneConstraints(settings.deviceId),
    });
    const raw = stream.getAudioTracks()[0];
    if (!raw) return undefined;
    if (this.destroyed) {
      raw.stop();
      return undefined;
    }
    this.raw = raw;
    let outgoing = raw;
    try {
      const processor = new VoiceProcessor();
      const processed = processor.getProcessedStream(new MediaStream([raw])).getAudioTracks()[0];
      if (processed) {
        this.processor = processor;
        outgoing = processed;
        processor.setInputGain(settings.inputVolume);
      } else {
        processor.destroy();
      }
    } catch {
      this.processor?.destroy();
      this.processor = null;
    }
    return outgoing;
  }

  private async publishPrepared(
    settings: MicrophoneSettings,
  ): Promise<LocalTrackPublication | undefined> {
    const outgoing = await this.prepare(settings);
    if (!outgoing || this.destroyed) return undefined;
    const publication = await this.room.localParticipant.publishTrack(outgoing, {
      source: Track.Source.Microphone,
      audioPreset: { maxBitrate: settings.maxBitrate },
      dtx: true,
      red: true,
      forceStereo: false,
    });
    if (settings.noiseFilter && publication.track) {
      const status = useNoiseFilterStatus.getState();
      try {
        await (publication.track as LocalAudioTrack).setProcessor(this.createFilter());
        status.setActive();
      } catch (error) {
        // The chain's output stays published without the filter, and the switch says so.
        console.warn('noise suppression is unavailable:', error);
        status.setUnavailable(error);
      }
    }
    return publication;
  }

  setInputGain(percent: number): void {
    this.processor?.setInputGain(percent);
  }

  /** The level of the processed microphone, in dBFS. */
  currentLevel(): number {
    return this.processor?.getCurrentLevel() ?? -Infinity;
  }

  destroy(): void {
    this.destroyed = true;
    this.processor?.destroy();
    this.processor = null;
    this.raw?.stop();
    this.raw = null;
  }
}
