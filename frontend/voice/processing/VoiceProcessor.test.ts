import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import {
  FakeAudioContext,
  FakeMediaStream,
  installFakeAudio,
  signal,
  type FakeParam,
} from '../test/fakeAudio';
import { levelDb, VoiceProcessor } from './VoiceProcessor';

beforeEach(() => {
  installFakeAudio();
  vi.useFakeTimers({
    toFake: ['setInterval', 'clearInterval', 'setTimeout', 'clearTimeout', 'performance'],
  });
  signal.dbfs = null;
  FakeAudioContext.created.length = 0;
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

test.each([
  ['silence', new Float32Array(8), -Infinity],
  ['full scale', new Float32Array(8).fill(1), 0],
  ['half scale', new Float32Array(8).fill(0.5), 20 * Math.log10(0.5)],
  ['−20 dBFS', new Float32Array(8).fill(0.1), -20],
])('levelDb of %s', (_name, buffer, expected) => {
  expect(levelDb(buffer)).toBeCloseTo(expected, 6);
});

function started() {
  const processor = new VoiceProcessor();
  processor.getProcessedStream(new FakeMediaStream() as unknown as MediaStream);
  const gate = processor.gateGain!.gain as unknown as FakeParam;
  return { processor, gate };
}
const ticks = (count: number) => vi.advanceTimersByTime(16 * count);

describe('the gate', () => {
  test.each([
    ['digital silence', null],
    ['steady noise at −50 dBFS', -50],
  ])('%s: the floor stays at −60 and the gate stays closed', (_name, dbfs) => {
    signal.dbfs = dbfs;
    const { processor, gate } = started();
    ticks(60);
    expect(processor.noiseFloor).toBe(-60);
    expect(processor.isVoiceActive()).toBe(false);
    expect(gate.calls).toEqual([]);
    expect(gate.value).toBe(0);
  });

  test('speech at −20 dBFS opens at the next tick, at full gain 5 ms later', () => {
    const { processor, gate } = started();
    ticks(2);
    signal.dbfs = -20;
    ticks(1);
    expect(processor.isVoiceActive()).toBe(true);
    expect(gate.calls).toEqual([
      ['cancel', 0],
      ['set', 0, 0],
      ['ramp', 1, 0.005],
    ]);
  });

  test('closes at the first tick 120 ms after the last loud one; forced to 0 at 160 ms', () => {
    signal.dbfs = -20;
    const { processor, gate } = started();
    ticks(1);
    const lastLoud = performance.now();
    signal.dbfs = null;
    gate.calls.length = 0;
    while (processor.isVoiceActive()) ticks(1);
    const closedAfter = performance.now() - lastLoud;
    expect(closedAfter).toBeGreaterThanOrEqual(120);
    expect(closedAfter).toBeLessThan(120 + 16);
    expect(gate.calls).toEqual([
      ['cancel', 0],
      ['set', 1, 0],
      ['ramp', 0, 0.15],
    ]);
    vi.advanceTimersByTime(159);
    expect(gate.calls).toHaveLength(3);
    vi.advanceTimersByTime(1);
    expect(gate.calls.slice(3)).toEqual([
      ['cancel', 0],
      ['set', 0, 0],
    ]);
  });

  test('speech back within 160 ms cancels the clamp and ramps up from the current gain', () => {
    signal.dbfs = -20;
    const { processor, gate } = started();
    ticks(1);
    signal.dbfs = null;
    while (processor.isVoiceActive()) ticks(1);
    gate.value = 0.4; // part of the way down the fade
    gate.calls.length = 0;
    signal.dbfs = -20;
    ticks(1);
    vi.advanceTimersByTime(200);
    expect(gate.calls).toEqual([
      ['cancel', 0],
      ['set', 0.4, 0],
      ['ramp', 1, 0.005],
    ]);
  });

  test('the floor follows levels within 3 dB above it, never louder ones', () => {
    signal.dbfs = -58;
    const { processor } = started();
    ticks(2000);
    expect(processor.noiseFloor).toBeGreaterThan(-58.5);
    const floor = processor.noiseFloor;
    signal.dbfs = -50;
    ticks(200);
    expect(processor.noiseFloor).toBe(floor);
    expect(processor.isVoiceActive()).toBe(false);
  });

  test.each([
    ['a floor of −60 opens at −35', -60, -35, true],
    ['a floor of −60 stays shut at −36', -60, -36, false],
    ['a floor of −45 stays shut at −33', -45, -33, false],
    ['a floor of −45 opens at −28', -45, -28, true],
  ])('%s', (_name, floor, dbfs, opens) => {
    const { processor } = started();
    processor.noiseFloor = floor;
    signal.dbfs = dbfs;
    ticks(1);
    expect(processor.isVoiceActive()).toBe(opens);
  });
});

test('setInputGain(200) moves the input gain only; a rebuild starts closed at a floor of −60', () => {
  signal.dbfs = -20;
  const { processor } = started();
  ticks(1);
  processor.setInputGain(200);
  const input = processor.inputGainNode!.gain as unknown as FakeParam;
  expect(input.calls).toEqual([['target', 2, 0, 0.01]]);
  expect(processor.isVoiceActive()).toBe(true);

  const first = FakeAudioContext.created[0]!;
  processor.noiseFloor = -40;
  processor.getProcessedStream(new FakeMediaStream() as unknown as MediaStream);
  expect(first.state).toBe('closed');
  expect([processor.isVoiceActive(), processor.noiseFloor, processor.gateOpen]).toEqual([
    false,
    -60,
    false,
  ]);
  processor.destroy();
  expect(FakeAudioContext.created[1]!.state).toBe('closed');
  expect(processor.getCurrentLevel()).toBe(-Infinity);
});
