/**
 * The microphone's processing chain: input gain, a noise gate keyed from a band-passed copy of
 * the raw signal with an adaptive noise floor, a compressor, a limiter and a level meter, in one
 * Web Audio graph at 48 kHz.
 */
export const SAMPLE_RATE = 48000;
export const GATE_TICK_MS = 16;
export const OPEN_THRESHOLD_DB = -35;
export const OPEN_MARGIN_DB = 16;
export const FLOOR_FOLLOW_DB = 3;
export const FLOOR_SMOOTHING = 0.995;
export const INITIAL_NOISE_FLOOR_DB = -60;
export const HOLD_MS = 120;
export const OPEN_RAMP_S = 0.005;
export const CLOSE_RAMP_S = 0.15;
export const CLOSE_CLAMP_MS = 160;
export const SIDECHAIN_HIGHPASS_HZ = 85;
export const SIDECHAIN_LOWPASS_HZ = 4000;
export const SIDECHAIN_Q = 0.707;
export const INPUT_GAIN_TIME_CONSTANT_S = 0.01;
const FFT_SIZE = 2048;

/** The RMS level of a buffer in dBFS; minus infinity for silence. */
export function levelDb(buffer: Float32Array): number {
  let sum = 0;
  for (const sample of buffer) sum += sample * sample;
  const rms = buffer.length > 0 ? Math.sqrt(sum / buffer.length) : 0;
  return rms === 0 ? -Infinity : 20 * Math.log10(rms);
}

export class VoiceProcessor {
  ctx: AudioContext | null = null;
  source: MediaStreamAudioSourceNode | null = null;
  inputGainNode: GainNode | null = null;
  gateGain: GainNode | null = null;
  compressor: DynamicsCompressorNode | null = null;
  limiter: DynamicsCompressorNode | null = null;
  meterAnalyser: AnalyserNode | null = null;
  destination: MediaStreamAudioDestinationNode | null = null;
  sidechainHP: BiquadFilterNode | null = null;
  sidechainLP: BiquadFilterNode | null = null;
  sidechainAnalyser: AnalyserNode | null = null;
  sidechainData: Float32Array<ArrayBuffer> | null = null;
  meterData: Float32Array<ArrayBuffer> | null = null;
  gateOpen = false;
  prevGateOpen = false;
  lastAboveTime = 0;
  noiseFloor = INITIAL_NOISE_FLOOR_DB;
  intervalId: ReturnType<typeof setInterval> | null = null;
  gateClampTimeout: ReturnType<typeof setTimeout> | null = null;
  _voiceActive = false;

  /** Builds the chain for the stream on a new context and answers the processed stream. */
  getProcessedStream(stream: MediaStream): MediaStream {
    this.cleanup();
    const ctx = new AudioContext({ sampleRate: SAMPLE_RATE });
    this.ctx = ctx;
    this.source = ctx.createMediaStreamSource(stream);

    this.inputGainNode = ctx.createGain();
    this.inputGainNode.gain.value = 1;
    this.gateGain = ctx.createGain();
    this.gateGain.gain.value = 0;
    this.compressor = ctx.createDynamicsCompressor();
    setCompressor(this.compressor, {
      threshold: -20,
      knee: 6,
      ratio: 4,
      attack: 0.005,
      release: 0.1,
    });
    this.limiter = ctx.createDynamicsCompressor();
    setCompressor(this.limiter, {
      threshold: -1,
      knee: 0,
      ratio: 20,
      attack: 0.001,
      release: 0.05,
    });
    this.meterAnalyser = ctx.createAnalyser();
    this.meterAnalyser.fftSize = FFT_SIZE;
    this.destination = ctx.createMediaStreamDestination();

    this.sidechainHP = ctx.createBiquadFilter();
    this.sidechainHP.type = 'highpass';
    this.sidechainHP.frequency.value = SIDECHAIN_HIGHPASS_HZ;
    this.sidechainHP.Q.value = SIDECHAIN_Q;
    this.sidechainLP = ctx.createBiquadFilter();
    this.sidechainLP.type = 'lowpass';
    this.sidechainLP.frequency.value = SIDECHAIN_LOWPASS_HZ;
    this.sidechainLP.Q.value = SIDECHAIN_Q;
    this.sidechainAnalyser = ctx.createAnalyser();
    this.sidechainAnalyser.fftSize = FFT_SIZE;
    this.sidechainAnalyser.smoothingTimeConstant = 0.4;
    this.sidechainData = new Float32Array(FFT_SIZE);
    this.meterData = new Float32Array(FFT_SIZE);

    // Main path.
    this.source.connect(this.inputGainNode);
    this.inputGainNode.connect(this.gateGain);
    this.gateGain.connect(this.compressor);
    this.compressor.connect(this.limiter);
    this.limiter.connect(this.meterAnalyser);
    this.meterAnalyser.connect(this.destination);
    // The side chain taps the source ahead of the input gain: the gate ignores the input volume.
    this.source.connect(this.sidechainHP);
    this.sidechainHP.connect(this.sidechainLP);
    this.sidechainLP.connect(this.sidechainAnalyser);

    this.gateOpen = false;
    this.prevGateOpen = false;
    this.lastAboveTime = 0;
    this.noiseFloor = INITIAL_NOISE_FLOOR_DB;
    this.intervalId = setInterval(this.processGate, GATE_TICK_MS);
    return this.destination.stream;
  }

  /** Moves the input gain towards percent ÷ 100. */
  setInputGain(percent: number): void {
    if (!this.ctx || !this.inputGainNode) return;
    this.inputGainNode.gain.setTargetAtTime(
      percent / 100,
      this.ctx.currentTime,
      INPUT_GAIN_TIME_CONSTANT_S,
    );
  }

  /** The level after the compressor and limiter, in dBFS. */
  getCurrentLevel(): number {
    if (!this.meterAnalyser || !this.meterData) return -Infinity;
    this.meterAnalyser.getFloatTimeDomainData(this.meterData);
    return levelDb(this.meterData);
  }

  isVoiceActive(): boolean {
    return this._voiceActive;
  }

  destroy(): void {
    this.cleanup();
  }

  processGate = (): void => {
    const { sidechainAnalyser: analyser, sidechainData: data, gateGain, ctx } = this;
    if (!analyser || !data || !gateGain || !ctx) return;
    analyser.getFloatTimeDomainData(data);
    const level = levelDb(data);
    const now = performance.now();

    if (Number.isFinite(level) && level < this.noiseFloor + FLOOR_FOLLOW_DB) {
      this.noiseFloor = FLOOR_SMOOTHING * this.noiseFloor + (1 - FLOOR_SMOOTHING) * level;
    }
    const threshold = Math.max(OPEN_THRESHOLD_DB, this.noiseFloor + OPEN_MARGIN_DB);
    if (level >= threshold) {
      this.gateOpen = true;
      this.lastAboveTime = now;
    } else if (this.gateOpen && now - this.lastAboveTime >= HOLD_MS) {
      this.gateOpen = false;
    }

    const gain = gateGain.gain;
    if (this.gateOpen && !this.prevGateOpen) {
      if (this.gateClampTimeout !== null) {
        clearTimeout(this.gateClampTimeout);
        this.gateClampTimeout = null;
      }
      gain.cancelScheduledValues(ctx.currentTime);
      gain.setValueAtTime(gain.value, ctx.currentTime);
      gain.linearRampToValueAtTime(1, ctx.currentTime + OPEN_RAMP_S);
    } else if (!this.gateOpen && this.prevGateOpen) {
      gain.cancelScheduledValues(ctx.currentTime);
      gain.setValueAtTime(gain.value, ctx.currentTime);
      gain.linearRampToValueAtTime(0, ctx.currentTime + CLOSE_RAMP_S);
      this.gateClampTimeout = setTimeout(() => {
        this.gateClampTimeout = null;
        if (this.gateOpen || !this.gateGain || !this.ctx) return;
        this.gateGain.gain.cancelScheduledValues(this.ctx.currentTime);
        this.gateGain.gain.setValueAtTime(0, this.ctx.currentTime);
      }, CLOSE_CLAMP_MS);
    }
    this.prevGateOpen = this.gateOpen;
    this._voiceActive = this.gateOpen;
  };

  cleanup(): void {
    if (this.intervalId !== null) clearInterval(this.intervalId);
    if (this.gateClampTimeout !== null) clearTimeout(this.gateClampTimeout);
    this.intervalId = null;
    this.gateClampTimeout = null;
    for (const node of [
      this.source,
      this.inputGainNode,
      this.gateGain,
      this.compressor,
      this.limiter,
      this.meterAnalyser,
      this.destination,
      this.sidechainHP,
      this.sidechainLP,
      this.sidechainAnalyser,
    ]) {
      try {
        node?.disconnect();
      } catch {
        // already disconnected
      }
    }
    const ctx = this.ctx;
    if (ctx && ctx.state !== 'closed') ctx.close().catch(() => {});
    this.ctx = null;
    this.source = null;
    this.inputGainNode = null;
    this.gateGain = null;
    this.compressor = null;
    this.limiter = null;
    this.meterAnalyser = null;
    this.destination = null;
    this.sidechainHP = null;
    this.sidechainLP = null;
    this.sidechainAnalyser = null;
    this.sidechainData = null;
    this.meterData = null;
    this._voiceActive = false;
    this.gateOpen = false;
    this.prevGateOpen = false;
    this.lastAboveTime = 0;
    this.noiseFloor = INITIAL_NOISE_FLOOR_DB;
  }
}

interface CompressorSettings {
  threshold: number;
  knee: number;
  ratio: number;
  attack: number;
  release: number;
}

function setCompressor(node: DynamicsCompressorNode, settings: CompressorSettings): void {
  node.threshold.value = settings.threshold;
  node.knee.value = settings.knee;
  node.ratio.value = settings.ratio;
  node.attack.value = settings.attack;
  node.release.value = settings.release;
}
