import { RnnoiseWorkletNode } from '@sapphi-red/web-noise-suppressor';
import workletUrl from '@sapphi-red/web-noise-suppressor/rnnoiseWorklet.js?url';
import wasmUrl from '@sapphi-red/web-noise-suppressor/rnnoise.wasm?url';
import simdWasmUrl from '@sapphi-red/web-noise-suppressor/rnnoise_simd.wasm?url';
import { loadBundleFile } from './bundleFile';
import type { NoiseEngine, NoiseEngineOptions } from './noiseEngine';

// A module that uses one 128-bit SIMD instruction: it validates where WebAssembly SIMD runs.
const SIMD_PROBE = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15,
  253, 98, 11,
]);

/** RNNoise works on 480-sample frames of 48 kHz audio. */
export const RNNOISE_SAMPLE_RATE = 48000;
const FRAME = 480;

/**
 * The RNNoise engine: a WebAssembly build of the recurrent noise-suppression network, run in an
 * audio worklet. Its worklet script and WebAssembly come from the app's own files; the worklet
 * gets the WebAssembly's bytes with its options, since a worklet can load nothing itself.
 */
export class RnnoiseEngine implements NoiseEngine {
  private wasm: ArrayBuffer | null = null;
  private nodes: RnnoiseWorkletNode[] = [];

  constructor(private readonly options: NoiseEngineOptions) {}

  async initialize(): Promise<void> {
    if (this.options.sampleRate !== RNNOISE_SAMPLE_RATE)
      throw new Error(`the noise engine runs at ${RNNOISE_SAMPLE_RATE} Hz only`);
    if (typeof AudioWorkletNode === 'undefined') throw new Error('audio worklets are missing');
    const url = WebAssembly.validate(SIMD_PROBE) ? simdWasmUrl : wasmUrl;
    const bytes = await loadBundleFile(url);
    // Compiled once here, so that bytes the engine cannot run fail now and not in the worklet.
    await WebAssembly.compile(bytes);
    this.wasm = bytes;
  }

  async createAudioWorkletNode(context: AudioContext): Promise<AudioWorkletNode> {
    if (!this.wasm) throw new Error('the noise engine is not initialised');
    await context.audioWorklet.addModule(workletUrl);
    const node = new RnnoiseWorkletNode(context, { maxChannels: 1, wasmBinary: this.wasm });
    // The engine filters one channel and leaves any other silent, and what it is given (the
    // chain's output) is two equal channels: mixed down to one first, the voice keeps its
    // level once the mono encoder averages the channels, instead of losing half of it.
    node.channelCount = 1;
    node.channelCountMode = 'explicit';
    node.channelInterpretation = 'speakers';
    this.nodes.push(node);
    await untilRunning(context, node);
    return node;
  }

  /** RNNoise has one strength: it suppresses what its network takes for noise in full. */
  setSuppressionLevel(level: number): void {
    void level;
  }

  destroy(): void {
    for (const node of this.nodes.splice(0)) node.destroy();
    this.wasm = null;
  }
}

/** How long a worklet may take to start its WebAssembly before it is used all the same. */
export const START_TIMEOUT_MS = 2000;

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Resolves once the worklet's WebAssembly runs. The worklet compiles it after it is created and
 * answers digital silence until then; a track switched to it earlier would go out silent (and,
 * with discontinuous transmission, nearly without packets) for that while. A faint noise is
 * fed in until the first sample that is not zero comes out.
 */
async function untilRunning(context: AudioContext, node: AudioWorkletNode): Promise<void> {
  const probe = context.createBufferSource();
  const buffer = context.createBuffer(1, FRAME, context.sampleRate);
  const samples = buffer.getChannelData(0);
  for (let i = 0; i < samples.length; i += 1) samples[i] = (Math.random() * 2 - 1) * 1e-3;
  probe.buffer = buffer;
  probe.loop = true;
  const watch = context.createAnalyser();
  watch.fftSize = 512;
  const out = new Float32Array(watch.fftSize);
  probe.connect(node);
  node.connect(watch);
  probe.start();
  try {
    const deadline = performance.now() + START_TIMEOUT_MS;
    while (performance.now() < deadline) {
      await sleep(10);
      watch.getFloatTimeDomainData(out);
      if (out.some((sample) => sample !== 0)) return;
    }
  } finally {
    probe.stop();
    probe.disconnect();
    node.disconnect(watch);
  }
}

export const createRnnoiseEngine = (options: NoiseEngineOptions): NoiseEngine =>
  new RnnoiseEngine(options);
