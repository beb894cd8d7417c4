/**
 * The noise-suppression engine behind the noise filter: it makes the audio worklet node that
 * filters a context's audio. Created and initialised once per filter, destroyed with it.
 */
export interface NoiseEngine {
  /** Loads and compiles whatever the engine needs; rejects when it cannot run here. */
  initialize(): Promise<void>;
  createAudioWorkletNode(context: AudioContext): Promise<AudioWorkletNode>;
  /** Suppression strength, 0-100. */
  setSuppressionLevel(level: number): void;
  destroy(): void;
}

export interface NoiseEngineOptions {
  sampleRate: number;
  noiseReductionLevel: number;
}

export type NoiseEngineFactory = (options: NoiseEngineOptions) => NoiseEngine;
