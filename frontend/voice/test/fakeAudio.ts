import { vi } from 'vitest';

/** An audio parameter that records what was scheduled on it. */
export class FakeParam {
  calls: [string, ...number[]][] = [];
  constructor(public value: number) {}
  cancelScheduledValues(t: number) {
    this.calls.push(['cancel', t]);
  }
  setValueAtTime(v: number, t: number) {
    this.calls.push(['set', v, t]);
    this.value = v;
  }
  linearRampToValueAtTime(v: number, t: number) {
    this.calls.push(['ramp', v, t]);
    this.value = v;
  }
  setTargetAtTime(v: number, t: number, c: number) {
    this.calls.push(['target', v, t, c]);
  }
}

class FakeNode {
  connected: FakeNode[] = [];
  connect(node: FakeNode) {
    this.connected.push(node);
    return node;
  }
  disconnect() {
    this.connected = [];
  }
}

/** The level every analyser of the page reads, as a constant signal (null: digital silence). */
export const signal = { dbfs: null as number | null };

class FakeAnalyser extends FakeNode {
  fftSize = 2048;
  smoothingTimeConstant = 0.8;
  getFloatTimeDomainData(buffer: Float32Array) {
    buffer.fill(signal.dbfs === null ? 0 : 10 ** (signal.dbfs / 20));
  }
}

export class FakeAudioContext {
  static created: FakeAudioContext[] = [];
  state: 'running' | 'suspended' | 'closed' = 'running';
  currentTime = 0;
  gains: (FakeNode & { gain: FakeParam })[] = [];
  constructor(public options?: { sampleRate?: number }) {
    FakeAudioContext.created.push(this);
  }
  createMediaStreamSource(stream: unknown) {
    return Object.assign(new FakeNode(), { mediaStream: stream });
  }
  createGain() {
    const node = Object.assign(new FakeNode(), { gain: new FakeParam(1) });
    this.gains.push(node);
    return node;
  }
  createDynamicsCompressor() {
    const param = () => new FakeParam(0);
    return Object.assign(new FakeNode(), {
      threshold: param(),
      knee: param(),
      ratio: param(),
      attack: param(),
      release: param(),
    });
  }
  createAnalyser() {
    return new FakeAnalyser();
  }
  createBiquadFilter() {
    return Object.assign(new FakeNode(), {
      type: '',
      frequency: new FakeParam(0),
      Q: new FakeParam(0),
    });
  }
  createMediaStreamDestination() {
    const track = { kind: 'audio', id: `processed-${FakeAudioContext.created.length}` };
    return Object.assign(new FakeNode(), { stream: new FakeMediaStream([track]) });
  }
  resume() {
    this.state = 'running';
    return Promise.resolve();
  }
  close() {
    this.state = 'closed';
    return Promise.resolve();
  }
}

export class FakeMediaStream {
  constructor(public tracks: unknown[] = []) {}
  getAudioTracks() {
    return this.tracks;
  }
  getTracks() {
    return this.tracks;
  }
}

/** Puts the fakes in place of the page's audio classes for one test file. */
export function installFakeAudio() {
  vi.stubGlobal('AudioContext', FakeAudioContext);
  vi.stubGlobal('MediaStream', FakeMediaStream);
}
