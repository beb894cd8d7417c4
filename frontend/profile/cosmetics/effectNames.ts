// The names each effect table knows. The tables themselves (the drawing code) are loaded on
// first use; these short lists let a renderer decide at once whether it draws anything.

export const AVATAR_RING_EFFECT_NAMES = [
  'dragon-ring',
  'cosmic-portal',
  'ice-crystal',
  'lightning-crown',
  'cherry-blossom',
  'shadow-aura',
  'golden-laurel',
  'pixel-glitch',
  'music-pulse',
] as const;

export const PROFILE_EFFECT_NAMES = [
  'snow',
  'sakura',
  'bubbles',
  'smoke',
  'confetti',
  'lightning',
  'firefly',
  'galaxy',
] as const;

export const NAME_PLATE_EFFECT_NAMES = [
  'flame',
  'aurora',
  'cosmic',
  'rgb',
  'ice',
  'gold',
  'plasma',
  'velm',
] as const;

export const SERVER_BACKGROUND_EFFECT_NAMES = [
  'starrain',
  'aurora',
  'rain',
  'particles',
  'sakura',
  'lava',
] as const;

export type AvatarRingEffectName = (typeof AVATAR_RING_EFFECT_NAMES)[number];
export type ProfileEffectName = (typeof PROFILE_EFFECT_NAMES)[number];
export type NamePlateEffectName = (typeof NAME_PLATE_EFFECT_NAMES)[number];
export type ServerBackgroundEffectName = (typeof SERVER_BACKGROUND_EFFECT_NAMES)[number];

/** The value when it is one of the names, else null. */
export function pickName<T extends string>(names: readonly T[], value: unknown): T | null {
  return typeof value === 'string' && (names as readonly string[]).includes(value)
    ? (value as T)
    : null;
}
