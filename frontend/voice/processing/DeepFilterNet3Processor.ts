import type { AudioProcessorOptions, Track, TrackProcessor } from 'livekit-client';
import type { NoiseEngine, NoiseEngineFactory } from './noiseEngine';

export const FILTER_SAMPLE_RATE = 48000;
export const NOISE_REDUCTION_LEVEL = 80;

/** The engine that ships with the app, loaded on first use (its module is a file of its own). */
const loadBundledEngine = async (): Promise<NoiseEngineFactory> =>
  (await import('./rnnoiseEngine')).createRnnoiseEngine;

/**
 * Noise suppression of the published microphone: the chain's output passes through a
 * noise-suppression engine that runs as an audio worklet. The engine is RNNoise, whose
 * WebAssembly is one of the app's own files; it is loaded only when the filter is first used.
 */
export class DeepFilterNet3Processor implements TrackProcessor<
  Track.Kind.Audio,
  AudioProcessorOptions
> {
  name = 'deepfilternet3';
  ctx: AudioContext | null = null;
  source: MediaStreamAudioSourceNode | null = null;
  core: NoiseEngine | null = null;
  workletNode: AudioWorkletNode | null = null;
  destination: MediaStreamAudioDestinationNode | null = null;
  processedTrack?: MediaStreamTrack;

  constructor(private readonly loadEngine: () => Promise<NoiseEngineFactory> = loadBundledEngine) {}

  init = async (options: AudioProcessorOptions): Promise<void> => {
    try {
      const createEngine = await this.loadEngine();
      this.core = createEngine({
        sampleRate: FILTER_SAMPLE_RATE,
        noiseReductionLevel: NOISE_REDUCTION_LEVEL,
      });
      await this.core.initialize();
      this.ctx = new AudioContext({ sampleRate: FILTER_SAMPLE_RATE });
      this.source = this.ctx.createMediaStreamSource(new MediaStream([options.track]));
      this.destination = this.ctx.createMediaStreamDestination();
      this.workletNode = await this.core.createAudioWorkletNode(this.ctx);
      this.source.connect(this.workletNode);
      this.workletNode.connect(this.destination);
      this.core.setSuppressionLevel(NOISE_REDUCTION_LEVEL);
      this.processedTrack = this.destination.stream.getAudioTracks()[0];
    } catch (error) {
      // Nothing is left running; the caller keeps publishing its input.
      await this.destroy();
      throw error;
    }
  };

  restart = async (options: AudioProcessorOptions): Promise<void> => {
    await this.destroy();
    await this.init(options);
  };

  destroy = async (): Promise<void> => {
    try {
      this.source?.disconnect();
      this.workletNode?.disconnect();
    } catch {
      // already disconnected
    }
    try {
      this.core?.destroy();
    } catch {
      // the engine is gone either way
    }
    const ctx = this.ctx;
    if (ctx && ctx.state !== 'closed') await ctx.close().catch(() => {});
    this.core = null;
    this.ctx = null;
    this.source = null;
    this.workletNode = null;
    this.destination = null;
    this.processedTrack = undefined;
  };
}
