import { describe, expect, it } from 'vitest';
import { getChannelFrameClass } from '../channelFrames';
import { getPlateType } from '../NamePlateCanvas';
import { getProfileEffectType } from '../ProfileEffectCanvas';
import { THEMES, getTheme } from '../themes';
import {
  AVATAR_RING_EFFECT_NAMES,
  NAME_PLATE_EFFECT_NAMES,
  PROFILE_EFFECT_NAMES,
  SERVER_BACKGROUND_EFFECT_NAMES,
} from './effectNames';
import { perimeterPoint } from './perimeter';
import type { CosmeticItem } from './types';

describe('perimeterPoint', () => {
  it('starts where the top edge leaves the first corner', () => {
    expect(perimeterPoint(0, 100, 30, 8)).toEqual([8, 0]);
  });

  it('is on the bottom edge near x = 67 at 0.6 of a 100 × 30 plate', () => {
    const [x, y] = perimeterPoint(0.6, 100, 30, 8);
    expect(y).toBe(30);
    expect(x).toBeCloseTo(67.4, 0);
  });

  it('is on the top-left corner just below 1', () => {
    const [x, y] = perimeterPoint(0.9999, 100, 30, 8);
    expect(x).toBeLessThanOrEqual(8);
    expect(y).toBeLessThanOrEqual(8);
    expect(Math.hypot(x - 8, y - 8)).toBeCloseTo(8, 5);
  });

  it.each([
    [0.25, 100, 30],
    [0.5, 240, 46],
    [0.75, 60, 60],
  ])('stays on the outline at %f of %i × %i', (f, w, h) => {
    const [x, y] = perimeterPoint(f, w, h, 8);
    const onStraight = x === 0 || x === w || y === 0 || y === h;
    const corners = [
      [8, 8],
      [w - 8, 8],
      [w - 8, h - 8],
      [8, h - 8],
    ];
    const onCorner = corners.some(([cx, cy]) => Math.abs(Math.hypot(x - cx!, y - cy!) - 8) < 1e-6);
    expect(onStraight || onCorner).toBe(true);
  });

  it('comes back to the start at the end of the walk and for nonsense', () => {
    expect(perimeterPoint(1, 100, 30, 8)).toEqual([8, 0]);
    expect(perimeterPoint(Number.NaN, 100, 30, 8)).toEqual([8, 0]);
  });
});

describe('lookups of names', () => {
  it.each([null, undefined, '', 'seed-theme-unknown'])('getTheme(%o) is null', (id) => {
    expect(getTheme(id)).toBeNull();
  });

  it('holds the one seeded theme in red and white', () => {
    expect(THEMES).toHaveLength(1);
    const theme = getTheme(THEMES[0]!.id);
    expect(theme?.id.startsWith('seed-theme-')).toBe(true);
    expect(theme?.accent).toBe('#E30A17');
    expect(theme?.backgroundPattern).toMatch(/^url\("data:image\/svg\+xml,/);
    expect(decodeURIComponent(theme!.backgroundPattern!)).toContain('viewBox="0 0 100 100"');
    expect(decodeURIComponent(theme!.backgroundPattern!)).toContain('fill-opacity="0.35"');
  });

  it.each([
    ['ice', 'channel-frame-ice'],
    ['fire', 'channel-frame-fire'],
    ['velm', 'channel-frame-velm'],
    ['electric', 'channel-frame-electric'],
    ['nature', 'channel-frame-nature'],
    ['cosmic', 'channel-frame-cosmic'],
    ['gold', ''],
    ['', ''],
    [null, ''],
    ['toString', ''],
  ])('getChannelFrameClass(%o) is %o', (name, expected) => {
    expect(getChannelFrameClass(name)).toBe(expected);
  });

  const effect = (effectType?: string): CosmeticItem => ({
    id: 'e',
    type: 'PROFILE_EFFECT',
    name: 'E',
    rarity: 'COMMON',
    styleConfig: effectType === undefined ? null : { effectType },
  });

  it.each([
    ['snow', 'snow'],
    ['rain', null],
    [undefined, null],
  ])('getProfileEffectType of %o is %o', (name, expected) => {
    expect(getProfileEffectType(effect(name))).toBe(expected);
    expect(getProfileEffectType(null)).toBeNull();
  });

  it.each([
    [{ plateType: 'rgb' }, 'rgb'],
    [{ plateType: 'snow' }, null],
    [{}, null],
    [null, null],
  ])('getPlateType of %o is %o', (config, expected) => {
    expect(getPlateType(config)).toBe(expected);
  });
});

describe('effect tables', () => {
  it('hold exactly the names the renderers check', async () => {
    const [rings, effects, plates, backgrounds] = await Promise.all([
      import('./effects/rings'),
      import('./effects/profileEffects'),
      import('./effects/namePlates'),
      import('./effects/serverBackgrounds'),
    ]);
    expect(Object.keys(rings.AVATAR_RING_EFFECTS)).toEqual([...AVATAR_RING_EFFECT_NAMES]);
    expect(Object.keys(effects.PROFILE_EFFECTS)).toEqual([...PROFILE_EFFECT_NAMES]);
    expect(Object.keys(plates.NAME_PLATE_EFFECTS)).toEqual([...NAME_PLATE_EFFECT_NAMES]);
    expect(Object.keys(backgrounds.SERVER_BACKGROUND_EFFECTS)).toEqual([
      ...SERVER_BACKGROUND_EFFECT_NAMES,
    ]);
  });
});
