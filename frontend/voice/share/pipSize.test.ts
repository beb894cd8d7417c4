import { afterEach, describe, expect, test } from 'vitest';
import { PIP_WIDTH_KEY, clampPipPosition, pipHeight, readPipWidth } from './pipSize';
import { elapsedText } from './shareTime';

afterEach(() => localStorage.clear());

describe('the picture-in-picture window size', () => {
  test.each<[string | null, number, number]>([
    ['1000', 640, 360],
    ['100', 240, 135],
    ['480', 480, 270],
    [null, 320, 180],
    ['wide', 320, 180],
  ])('stored %s opens at %i × %i', (stored, width, height) => {
    if (stored !== null) localStorage.setItem(PIP_WIDTH_KEY, stored);
    expect(readPipWidth()).toBe(width);
    expect(pipHeight(readPipWidth())).toBe(height);
  });

  test.each([
    [-50, -10, { x: 0, y: 0 }],
    [900, 700, { x: 680, y: 420 }],
    [100, 200, { x: 100, y: 200 }],
  ])('a drag to %i, %i stays inside the page', (x, y, expected) => {
    expect(clampPipPosition(x, y, 320, 180, { width: 1000, height: 600 })).toEqual(expected);
  });

  test.each([
    [0, '00:00'],
    [65_400, '01:05'],
    [3_600_000, '60:00'],
  ])('%i ms of sharing reads %s', (ms, text) => {
    expect(elapsedText(ms)).toBe(text);
  });
});
