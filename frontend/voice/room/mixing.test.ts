import { describe, expect, test } from 'vitest';
import { clampVolume, crowdVolumeFactor, microphoneBitrate, wantedVolume } from './mixing';

describe('crowd factor', () => {
  test.each([
    [1, 1],
    [3, 1],
    [4, 0.9],
    [10, 0.9],
    [11, 0.8],
    [25, 0.8],
    [26, 0.7],
    [80, 0.7],
  ])('%i participants play at %f', (count, factor) => {
    expect(crowdVolumeFactor(count)).toBe(factor);
  });
});

describe('wanted volume', () => {
  test.each([
    ['3 people at 100 %', { deafened: false, stored: undefined, outputVolume: 100, count: 3 }, 1],
    ['4 people at 100 %', { deafened: false, stored: undefined, outputVolume: 100, count: 4 }, 0.9],
    [
      '26 people at 100 %',
      { deafened: false, stored: undefined, outputVolume: 100, count: 26 },
      0.7,
    ],
    [
      'output at 50 % in a pair',
      { deafened: false, stored: undefined, outputVolume: 50, count: 2 },
      0.5,
    ],
    [
      'a stored 150 % whatever the crowd',
      { deafened: false, stored: 150, outputVolume: 40, count: 30 },
      1.5,
    ],
    [
      'a stored 0 % whatever the output',
      { deafened: false, stored: 0, outputVolume: 200, count: 2 },
      0,
    ],
    [
      'deafened, with a boost stored',
      { deafened: true, stored: 200, outputVolume: 100, count: 2 },
      0,
    ],
  ])('%s', (_name, inputs, expected) => {
    expect(wantedVolume(inputs)).toBeCloseTo(expected);
  });

  test('the element plays at most 1; the rest is a boost', () => {
    expect([clampVolume(1.5), clampVolume(0.7), clampVolume(-1)]).toEqual([1, 0.7, 0]);
  });
});

describe('microphone bitrate', () => {
  test.each([
    [64000, 31, 48000],
    [32000, 31, 32000],
    [128000, 40, 48000],
    [64000, 16, 44800],
    [64000, 15, 54400],
    [64000, 6, 54400],
    [64000, 5, 64000],
    [undefined, 2, 64000],
    [undefined, 6, 54400],
  ])('limit %s with %i participants: %i', (limit, count, expected) => {
    expect(microphoneBitrate(limit, count)).toBe(expected);
  });
});
