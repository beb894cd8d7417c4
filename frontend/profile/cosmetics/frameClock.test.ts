import { describe, expect, it } from 'vitest';
import { frameShift, isClockedFrame } from './frameClock';

describe('gradient rings of channel frames on the clock', () => {
  it.each([
    // velm slides from 0 % to 300 % in 3 s, linearly, and starts again.
    ['velm', 0, 0],
    ['velm', 750, 75],
    ['velm', 1500, 150],
    ['velm', 3000, 0],
    ['velm', 4500, 150],
    // cosmic eases to 100 % at 3 s and back to 0 % at 6 s; half way each way is half way.
    ['cosmic', 0, 0],
    ['cosmic', 1500, 50],
    ['cosmic', 3000, 100],
    ['cosmic', 4500, 50],
    ['cosmic', 6000, 0],
  ] as const)('puts the %s ring at %i ms at %f %%', (effect, ms, shift) => {
    expect(frameShift(effect, ms)).toBeCloseTo(shift, 1);
  });

  it('eases the cosmic ring: slow at its ends, fast in the middle', () => {
    const start = frameShift('cosmic', 300);
    const middle = frameShift('cosmic', 1650) - frameShift('cosmic', 1350);
    expect(start).toBeLessThan(5);
    expect(middle).toBeGreaterThan(12);
  });

  it('moves only the two gradient rings on the clock', () => {
    expect(
      ['velm', 'cosmic', 'ice', 'fire', 'electric', 'nature', '', null].map(isClockedFrame),
    ).toEqual([true, true, false, false, false, false, false, false]);
  });
});
