import { Track, type LocalAudioTrack, type LocalTrackPublication, type Room } from 'livekit-client';
import { DeepFilterNet3Processor } from '../processing/DeepFilterNet3Processor';
import { useNoiseFilterStatus } from '../processing/noiseFilterStatus';
import { VoiceProcessor } from '../processing/VoiceProcessor';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { refreshDevicesNow } from '../devices/deviceChoice';
import { deviceIsGone, problemOf, useMicrophoneStatus } from './microphoneStatus';

export interface MicrophoneSettings {
  /** The chosen input device, or "default". */
  deviceId: string;
  /** Input volume in percent. */
  inputVolume: number;
  noiseFilter: boolean;
  /** The microphone's bitrate; without it the media library's own. */
  maxBitrate?: number;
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

/** A capture and the chain built on it. */
interface Capture {
  raw: MediaStreamTrack;
  processor: VoiceProcessor | null;
  /** What is published: the chain's output, or the raw capture when the chain failed. */
  outgoing: MediaStreamTrack;
}

const stopAll = (stream: MediaStream) => {
  for (const track of stream.getTracks()) track.stop();
};

/**
 * Opens the microphone. A chosen one the engine no longer knows by its id is looked up by its
 * name once the system's own is open (the engine names devices only then); one that is gone
 * gives way to the system's own, with a note.
 */
async function openMicrophone(deviceId: string): Promise<MediaStream> {
  const status = useMicrophoneStatus.getState();
  const open = (id: string) =>
    navigator.mediaDevices.getUserMedia({ audio: microphoneConstraints(id) });
  try {
    const stream = await open(deviceId);
    status.setDeviceGone(false);
    // Keeps the stored names current, and finds the chosen speaker again under a new id.
    void refreshDevicesNow();
    return stream;
  } catch (error) {
    if (deviceId === 'default' || !deviceIsGone(error)) throw error;
  }
  const fallback = await open('default');
  await refreshDevicesNow();
  const found = useSettingsStore.getState().audioInputDevice;
  if (found !== deviceId && found !== 'default') {
    try {
      const stream = await open(found);
      stopAll(fallback);
      status.setDeviceGone(false);
      return stream;
    } catch {
      // The system's own stays.
    }
  }
  status.setDeviceGone(true);
  return fallback;
}

/**
 * The published microphone of one room. The capture goes through `VoiceProcessor` before it is
 * published, so the raw microphone never leaves the page; when the chain cannot be built the raw
 * capture is published instead. The noise filter, when on, is attached to the published track.
 * Inserted once per room; another device replaces the capture under the same publication.
 * `destroy` stops the capture and the chain. Why a capture failed is kept for the controls.
 */
export class MicrophoneChain {
  private raw: MediaStreamTrack | null = null;
  private processor: VoiceProcessor | null = null;
  private capturing: Promise<MediaStreamTrack | undefined> | null = null;
  private publishing: Promise<LocalTrackPublication | undefined> | null = null;
  private destroyed = false;

  /**
   * `processed` false publishes the capture as it comes, without the chain or the noise filter
   * (a direct call); a chosen device, its fallback and the failure reasons work the same.
   */
  constructor(
    private readonly room: Room,
    private readonly createFilter: () => DeepFilterNet3Processor = () =>
      new DeepFilterNet3Processor(),
    private readonly processed = true,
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
    this.capturing ??= this.capture(settings).then(
      (captured) => {
        if (!captured) this.capturing = null;
        else this.adopt(captured);
        return captured?.outgoing;
      },
      () => {
        this.capturing = null;
        return undefined;
      },
    );
    return this.capturing;
  }

  /**
   * Captures (unless prepared), processes and publishes the microphone; later calls answer the
   * first result. A capture that failed is tried again by the next call.
   */
  publish(settings: MicrophoneSettings): Promise<LocalTrackPublication | undefined> {
    const publishing = (this.publishing ??= this.publishPrepared(settings).then(
      (publication) => {
        if (!publication && this.publishing === publishing) this.publishing = null;
        return publication;
      },
      () => {
        if (this.publishing === publishing) this.publishing = null;
        return undefined;
      },
    ));
    return publishing;
  }

  /**
   * Captures another device and puts it under the published microphone (the noise filter
   * follows); the former capture ends once the new one is out. Answers whether it is.
   */
  async switchDevice(settings: MicrophoneSettings, published: LocalAudioTrack): Promise<boolean> {
    const captured = await this.capture(settings).catch(() => undefined);
    if (!captured) return false;
    if (this.destroyed) {
      release(captured);
      return false;
    }
    try {
      await published.replaceTrack(captured.outgoing, true);
    } catch {
      release(captured);
      return false;
    }
    const former = { raw: this.raw, processor: this.processor };
    this.adopt(captured);
    this.capturing = Promise.resolve(captured.outgoing);
    former.processor?.destroy();
    former.raw?.stop();
    return true;
  }

  /** The device the running capture reads, as the engine names it now. */
  capturedDeviceId(): string | undefined {
    return this.raw?.getSettings?.().deviceId;
  }

  private adopt(captured: Capture): void {
    this.raw = captured.raw;
    this.processor = captured.processor;
  }

  private async capture(settings: MicrophoneSettings): Promise<Capture | undefined> {
    const status = useMicrophoneStatus.getState();
    let stream: MediaStream;
    try {
      stream = await openMicrophone(settings.deviceId);
    } catch (error) {
      status.setProblem(problemOf(error));
      throw error;
    }
    const raw = stream.getAudioTracks()[0];
    if (!raw) {
      status.setProblem('missing');
      return undefined;
    }
    status.setProblem(null);
    if (this.destroyed) {
      raw.stop();
      return undefined;
    }
    let processor: VoiceProcessor | null = null;
    let outgoing = raw;
    if (!this.processed) return { raw, processor, outgoing };
    try {
      processor = new VoiceProcessor();
      const processed = processor.getProcessedStream(new MediaStream([raw])).getAudioTracks()[0];
      if (processed) {
        outgoing = processed;
        processor.setInputGain(settings.inputVolume);
      } else {
        processor.destroy();
        processor = null;
      }
    } catch {
      processor?.destroy();
      processor = null;
    }
    return { raw, processor, outgoing };
  }

  private async publishPrepared(
    settings: MicrophoneSettings,
  ): Promise<LocalTrackPublication | undefined> {
    const outgoing = await this.prepare(settings);
    if (!outgoing || this.destroyed) return undefined;
    const publication = await this.room.localParticipant.publishTrack(outgoing, {
      source: Track.Source.Microphone,
      ...(settings.maxBitrate === undefined
        ? {}
        : { audioPreset: { maxBitrate: settings.maxBitrate } }),
      dtx: true,
      red: true,
      forceStereo: false,
    });
    if (this.processed && settings.noiseFilter && publication.track) {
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

function release(captured: Capture): void {
  captured.processor?.destroy();
  captured.raw.stop();
}
